// Steering, turning and targeting, in an actor engine with the systems they run with: touches through the
// engine's raw pointer signal and the game camera, the walk and its ease near the destination, the turn,
// the choice of target, the aiming cone and reload requests.
#include <gtest/gtest.h>

#include <cmath>

#include "G.h"
#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/geom/Point2D.h"
#include "framework/math/Angle.h"
#include "framework/utility/BindableNumber.h"
#include "game/battle/ActorServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CameraSourceCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/actors/systems/PhysicsBodySystem.h"
#include "game/battle/actors/systems/PlayerInputMovementSystem.h"
#include "game/battle/actors/systems/PlayerRotationSystem.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/SceneNode.h"
#include "support/GTestAccess.h"

namespace {

using platform::PointerPhase;

// The survivor's systems of steering and aiming, with the game camera on the survivor at (480, 320): at
// the screen zoom 2 a stage point is 480 + 2 * (world - 480), 320 + 2 * (world - 320).
class Road : public ::testing::Test {
protected:
    void SetUp() override {
        battle.start<PhysicsBodySystem, PlayerInputMovementSystem, ActorPerceptionSystem,
                     PlayerRotationSystem>();
        survivor = battle.addPlayer(480, 320);
        G::camera()->node()->setPosition(480, 320);
    }

    PlayerInputMovementSystem& movement() { return *battle.engine().getSystem<PlayerInputMovementSystem>(); }
    platform::PhysicsBody& body() { return *survivor->get<BodyCom>()->instance; }
    PlayerCom& player() { return *survivor->get<PlayerCom>(); }
    WeaponCom& weapon() { return *survivor->get<WeaponCom>(); }
    std::string weaponState() { return weapon().state->currentStateName(); }

    void stageOf(double wx, double wy, float& sx, float& sy) {
        const platform::Camera& camera = *G::camera();
        sx = static_cast<float>((wx - camera.positionX()) * camera.zoom + 480);
        sy = static_cast<float>((wy - camera.positionY()) * camera.zoom + 320);
    }
    void touchWorld(double wx, double wy) {
        float sx = 0;
        float sy = 0;
        stageOf(wx, wy, sx, sy);
        battle.touch(sx, sy);
    }

    ActorEngineFixture battle;
    Entity* survivor = nullptr;
};

// --- steering ---

TEST_F(Road, TheSurvivorIsLeftAloneBeforeTheFirstTouch) {
    battle.addDummy(600, 320);
    body().setVelocity(50, 0);
    battle.step(1, 0);
    EXPECT_FALSE(movement().hasTouched());
    EXPECT_NEAR(body().velocityX(), 50, 1e-4);  // kept: only the world's drag slows it
    battle.step(10);
    EXPECT_LT(body().velocityX(), 50);
    EXPECT_GT(body().velocityX(), 0);
}

// The pistol's weight takes 0.2 of 225: 180 units a second, eased by sin(d / 16) within 16 units.
// (Bodies keep their positions in single precision, so the case at 16 stands just inside.)
TEST_F(Road, WalkingEasesNearTheDestination) {
    struct Case {
        double distance;
        double speed;
        double clip;
    };
    const Case cases[] = {{0.5, 0, 0},
                          {1, 180 * std::sin(1.0 / 16), std::sin(1.0 / 16)},
                          {15.999, 180 * std::sin(15.999 / 16), std::sin(15.999 / 16)},
                          {17, 180, 1},
                          {200, 180, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        body().setPosition(480, 320);
        body().setVelocity(0, 0);
        touchWorld(480, 320 - c.distance);
        battle.step(1, 0);  // a frame of no time: the systems set the velocity, nothing moves
        EXPECT_NEAR(body().velocityX(), 0, 1e-4);
        EXPECT_NEAR(body().velocityY(), -c.speed, 0.01);
        EXPECT_NEAR(player().walk->timeScale, c.clip, 1e-4);
        if (c.speed > 0) {
            EXPECT_NEAR(player()._heading->x, 0, 1e-4);
            EXPECT_NEAR(player()._heading->y, -c.speed, 0.01);
        }
    }
}

TEST_F(Road, ANegativeSpeedIsNoSpeed) {
    weapon().data->weight = 1.5;
    touchWorld(600, 320);
    battle.step(1, 0);
    EXPECT_NEAR(body().velocityX(), 0, 1e-9);
    EXPECT_EQ(player().walk->timeScale, 1);
}

TEST_F(Road, TouchesLandThroughTheGameCamera) {
    G::camera()->node()->setPosition(300, 200);
    G::camera()->zoom = 1.5;
    battle.touch(100, 50);
    EXPECT_NEAR(movement().destination().x, (100 - 480) / 1.5 + 300, 1e-4);
    EXPECT_NEAR(movement().destination().y, (50 - 320) / 1.5 + 200, 1e-4);
}

TEST_F(Road, TouchesAfterTheWindowIsResizedLandThroughTheNewView) {
    battle.world().engine().context().resize(platform::Rect{0, 0, 1280, 720});
    G::camera()->node()->setPosition(300, 200);
    G::camera()->zoom = 1.5;
    battle.touch(100, 50);
    EXPECT_NEAR(movement().destination().x, (100 - 640) / 1.5 + 300, 1e-4);
    EXPECT_NEAR(movement().destination().y, (50 - 360) / 1.5 + 200, 1e-4);
}

// Only a held pointer steers (a press, or a drag); a release or a move without a press does not, nor any
// touch while the actor space is inactive or gone.
TEST_F(Road, OnlyAHeldPointerOverAnActiveSpaceSteers) {
    battle.pointer(PointerPhase::Move, 500, 300);
    battle.pointer(PointerPhase::Up, 500, 300);
    EXPECT_FALSE(movement().hasTouched());

    battle.space().setActive(false);
    battle.pointer(PointerPhase::Down, 500, 300);
    battle.pointer(PointerPhase::Up, 500, 300);
    EXPECT_FALSE(movement().hasTouched());
    battle.space().setActive(true);

    GTestAccess::setBattleActorSpace(nullptr);
    battle.touch(500, 300);
    EXPECT_FALSE(movement().hasTouched());
    GTestAccess::setBattleActorSpace(&battle.space());

    battle.pointer(PointerPhase::Down, 500, 300);
    EXPECT_TRUE(movement().hasTouched());
    EXPECT_NEAR(movement().destination().x, 490, 1e-4);
    battle.pointer(PointerPhase::Move, 540, 300);  // the drag moves the destination with the finger
    EXPECT_NEAR(movement().destination().x, 510, 1e-4);
    battle.pointer(PointerPhase::Up, 600, 300);
    battle.pointer(PointerPhase::Move, 700, 300);
    EXPECT_NEAR(movement().destination().x, 510, 1e-4);
}

TEST_F(Road, PauseAndResumeStopTheSurvivorWhereItStands) {
    touchWorld(700, 320);
    battle.step(20);
    const double x = body().x();
    ASSERT_GT(x, 500);
    battle.space().setActive(false);
    EXPECT_EQ(body().velocityX(), 0);
    EXPECT_NEAR(movement().destination().x, x, 1e-9);
    battle.space().setActive(true);
    battle.step(20);
    EXPECT_NEAR(body().x(), x, 0.5);
}

// At a wave's end the space goes inactive before the survivor is destroyed: the destination becomes its
// last position. The next wave's space is active again before its survivor comes, and that survivor
// walks back there from the level's centre.
TEST_F(Road, TheDestinationOutlivesTheSurvivor) {
    touchWorld(700, 320);
    battle.step(30);
    battle.space().setActive(false);
    const double lastX = body().x();
    survivor->destroy();
    battle.space().setActive(true);
    survivor = battle.addPlayer(480, 320);
    battle.step(120);
    EXPECT_NEAR(body().x(), lastX, 1);
}

// --- turning ---

TEST_F(Road, TheSurvivorTurnsTheShortestWayAtEightTimesTheGapASecond) {
    struct Case {
        double from;
        double heading;  // angle of the heading; none: a zero heading
        bool none;
    };
    const Case cases[] = {{0, Angle::PIOVERTWO, false}, {3, -3, false}, {-3, 3, false}, {1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        body().setRotation(c.from);
        player()._heading->x = c.none ? 0 : std::cos(c.heading);
        player()._heading->y = c.none ? 0 : std::sin(c.heading);
        const double target = c.none ? 0 : std::atan2(player()._heading->y, player()._heading->x);
        battle.step(1, 50);
        const double expected = c.from + Angle::wrapRadian(target - c.from) * 0.05 * 8;
        EXPECT_NEAR(body().rotation(), expected, 1e-5);
        EXPECT_DOUBLE_EQ(player().rotation->rotation.value(), body().rotation());
        EXPECT_FLOAT_EQ(player().torso->rotation, static_cast<float>(body().rotation()));
    }
}

// A weapon change lists the survivor again with a fresh heading of (0, 0): standing without a target it
// turns towards angle 0.
TEST_F(Road, AWeaponChangeGivesAFreshHeading) {
    touchWorld(480, 200);  // up the screen
    battle.step(60);
    ASSERT_NEAR(body().rotation(), -Angle::PIOVERTWO, 0.01);
    ActorServices::weapons()->getWeapon(TemplateType::of<Rifle>())->equip();
    EXPECT_EQ(player()._heading->x, 0);
    EXPECT_EQ(player()._heading->y, 0);
    battle.step(60);
    EXPECT_NEAR(body().rotation(), 0, 0.01);
}

// --- targeting ---

TEST_F(Road, EnemiesLearnTheirNearestSurvivor) {
    Entity* dummy = battle.addDummy(580, 420);
    battle.step(1, 0);
    const EnemyPerceptionCom& sees = *dummy->get<EnemyPerceptionCom>();
    EXPECT_EQ(sees._player, survivor);
    EXPECT_NEAR(sees._dist2ToPlayer, 20000, 0.01);
    EXPECT_NEAR(sees._vectorToPlayer->x, -100, 1e-4);
    EXPECT_NEAR(sees._vectorToPlayer->y, -100, 1e-4);

    survivor->destroy();
    battle.step(1, 0);
    EXPECT_EQ(sees._player, nullptr);
    EXPECT_NEAR(sees._dist2ToPlayer, 20000, 0.01);  // the last values stay
}

// An enemy that arrives faces the survivor at once.
TEST_F(Road, AnArrivingEnemyFacesTheSurvivor) {
    BindableNumber facing;
    Entity* enemy = battle.engine().createPoolableEntity();
    auto* enemyCom = enemy->createComponent<EnemyCom>();
    enemyCom->rotation = &facing;
    enemy->add(enemyCom);
    enemy->add(enemy->createComponent<EnemyPerceptionCom>());
    auto* body = enemy->createComponent<BodyCom>();
    body->instance = BodyPool::createBody(8, {}, nullptr, false, platform::BodyType::Dynamic);
    body->instance->setPosition(580, 420);
    enemy->add(body);
    battle.engine().addEntity(enemy);
    EXPECT_NEAR(body->instance->rotation(), -3 * Angle::PIOVERFOUR, 1e-6);
    EXPECT_NEAR(facing.value(), -3 * Angle::PIOVERFOUR, 1e-6);
}

// The target is the legal enemy (by its present distance, within the pistol's 350) nearest to where the
// survivor will be in 0.25 s; of equally near ones the later in the list.
TEST(ActorPerceptionSystem, TheTargetIsTheLegalEnemyNearestToThePredictedPosition) {
    struct Case {
        const char* name;
        double velocityX;
        double ax, ay, bx, by;
        int target;  // 0 none, 1 a, 2 b
    };
    const Case cases[] = {
        {"a tie goes to the later", 0, 580, 320, 380, 320, 2},
        {"predicted nearer b", 400, 380, 320, 640, 320, 2},
        {"b just out of range by its present distance", 1000, 380, 320, 831, 320, 1},
        {"a in range while walking away from it", -400, 825, 320, 1400, 320, 1},
        {"nobody in range", 0, 831, 320, 480, 671, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActorEngineFixture battle;
        battle.start<ActorPerceptionSystem>();
        Entity* me = battle.addPlayer(480, 320);
        Entity* a = battle.addDummy(c.ax, c.ay);
        Entity* b = battle.addDummy(c.bx, c.by);
        me->get<BodyCom>()->instance->setVelocity(c.velocityX, 0);
        battle.step(1, 0);
        const PlayerCom& sees = *me->get<PlayerCom>();
        Entity* expected = c.target == 1 ? a : c.target == 2 ? b : nullptr;
        EXPECT_EQ(sees._closestEnemy, expected);
        EXPECT_EQ(sees.model->isInRange.value(), expected != nullptr);
        if (!expected) {
            EXPECT_EQ(sees._dist2ToEnemy, 0);
            continue;
        }
        const platform::PhysicsBody& target = *expected->get<BodyCom>()->instance;
        const double dx = target.x() - 480;
        const double dy = target.y() - 320;
        EXPECT_NEAR(sees._dist2ToEnemy, dx * dx + dy * dy, 1e-6);
        EXPECT_NEAR(sees._vectorToEnemy->x, dx / std::hypot(dx, dy), 1e-9);  // its present direction
        EXPECT_NEAR(sees._vectorToEnemy->y, dy / std::hypot(dx, dy), 1e-9);
    }
}

TEST_F(Road, WithoutATargetTheDistanceIsZero) {
    Entity* dummy = battle.addDummy(600, 320);
    battle.step(1, 0);
    ASSERT_GT(player()._dist2ToEnemy, 0);
    dummy->destroy();
    battle.step(1, 0);
    EXPECT_EQ(player()._dist2ToEnemy, 0);
    EXPECT_EQ(player()._closestEnemy, nullptr);
    EXPECT_FALSE(player().model->isInRange.value());
}

// The cone's half angle is (1 - accuracy) * 45 degrees: 18 for the pistol's 0.6, none at 1.
TEST_F(Road, AnAttackStartsOnlyInsideTheAimingCone) {
    struct Case {
        double accuracy;
        double degrees;  // the target's angle off the facing
        bool attacks;
    };
    const Case cases[] = {{0.6, 0, true},   {0.6, 17.9, true}, {0.6, -17.9, true}, {0.6, 18.1, false},
                          {0.6, 90, false}, {1, 0, true},      {1, 0.5, false}};
    Entity* dummy = battle.addDummy(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.accuracy << " at " << c.degrees);
        weapon().state->changeState(WeaponCom::STATE_IDLE);
        weapon().data->accuracy = c.accuracy;
        const double angle = 0.3 + c.degrees * Angle::DEGREE_TO_RADIAN;
        dummy->get<BodyCom>()->instance->setPosition(480 + 200 * std::cos(angle),
                                                     320 + 200 * std::sin(angle));
        body().setRotation(0.3);
        battle.step(1, 0);
        EXPECT_EQ(player()._isEnemyInsideAttackCone, c.attacks);
        EXPECT_EQ(weaponState(), c.attacks ? WeaponCom::STATE_ATTACK : WeaponCom::STATE_IDLE);
        // The heading points at the target, inside the cone or not.
        EXPECT_NEAR(std::atan2(player()._heading->y, player()._heading->x), angle, 1e-6);
    }
}

TEST_F(Road, NoAttackWithoutRoundsOrWhileReloading) {
    battle.addDummy(600, 320);
    survivor->get<AmmoCom>()->remaining = 0;
    battle.step(1, 0);
    EXPECT_EQ(weaponState(), WeaponCom::STATE_IDLE);
    survivor->get<AmmoCom>()->remaining = 3;
    weapon().state->changeState(WeaponCom::STATE_RELOAD);
    battle.step(1, 0);
    EXPECT_EQ(weaponState(), WeaponCom::STATE_RELOAD);
}

// A reload request is taken at the next update with a survivor: it reloads a magazine that is not full and
// is dropped otherwise.
TEST_F(Road, AReloadRequestIsTakenOnceAndOnlyWhenItCanReload) {
    struct Case {
        int remaining;
        const char* state;
        const char* after;
    };
    const Case cases[] = {{8, WeaponCom::STATE_IDLE, WeaponCom::STATE_IDLE},
                          {5, WeaponCom::STATE_IDLE, WeaponCom::STATE_RELOAD},
                          {0, WeaponCom::STATE_IDLE, WeaponCom::STATE_RELOAD},
                          {3, WeaponCom::STATE_RELOAD, WeaponCom::STATE_RELOAD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        weapon().state->changeState(c.state);
        survivor->get<AmmoCom>()->remaining = c.remaining;
        ActorPerceptionSystem::forceReload = true;
        battle.step(1, 0);
        EXPECT_FALSE(ActorPerceptionSystem::forceReload);
        EXPECT_EQ(weaponState(), c.after);
    }
}

TEST(ActorPerceptionSystem, AReloadRequestWaitsForASurvivorAndIsClearedWhenTheSystemComes) {
    ActorEngineFixture battle;
    ActorPerceptionSystem::forceReload = true;
    battle.start<ActorPerceptionSystem>();
    EXPECT_FALSE(ActorPerceptionSystem::forceReload);

    ActorPerceptionSystem::forceReload = true;
    battle.step(3);
    EXPECT_TRUE(ActorPerceptionSystem::forceReload);
    Entity* survivor = battle.addPlayer();
    survivor->get<AmmoCom>()->remaining = 2;
    battle.step();
    EXPECT_FALSE(ActorPerceptionSystem::forceReload);
    EXPECT_EQ(survivor->get<WeaponCom>()->state->currentStateName(), WeaponCom::STATE_RELOAD);
}

}  // namespace
