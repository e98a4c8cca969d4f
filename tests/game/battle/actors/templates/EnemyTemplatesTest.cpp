// The seven enemy kinds as their templates build them through the template registry: numbers, bodies,
// views, state machines, the random draws they take, and a pooled enemy handed out again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/BodyPool.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/utility/StringHelper.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyAttackWhenCloseCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDeadStateCom.h"
#include "game/battle/actors/components/EnemyDieWhenCloseCom.h"
#include "game/battle/actors/components/EnemyHurtStateCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"
#include "game/battle/actors/components/EnemySpawnerBehaviourCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GHealthRenderer.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/TemplateTestSupport.h"
#include "game/battle/actors/templates/enemies/ArmouredBrute.h"
#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"
#include "game/battle/actors/templates/enemies/ArmouredZombie.h"
#include "game/battle/actors/templates/enemies/Brute.h"
#include "game/battle/actors/templates/enemies/FatMartha.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BodiesInTheWorld.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using templatetest::componentOrder;
using templatetest::drawsSince;
using templatetest::imageOf;
using templatetest::nextDrawIs;

// Builds enemies of every kind through the fixture's factories and compares the result with tables
// of expected numbers, images and components. A new enemy starts in the "spawn" state; the tests
// then move it on by calling changeState on the machine held by its EnemyCom, which swaps
// components at once, so most checks need no engine step. The rows of WALKERS and LOOKS belong
// together by index, while the spawning pod has a test of its own. The random table's cursor and
// the pools are state that outlives a single enemy, so several tests read them before and after.
// The reuse tests also depend on the pools handing out first what came back last.
struct KindRow {
    const char* name;
    TemplateType type;
    int health;
    double radius;
    int z;
    int gold;
    // chase: a fixed speed, or the range a speed is drawn from (minSpeed < maxSpeed)
    double minSpeed;
    // Equal to minSpeed for a kind with a fixed speed, which takes no entry of the random table.
    double maxSpeed;
    // Compared with the chase component's rotationMulti.
    double turn;
    // bite (damage > 0) or self-destruction within range2
    int biteDamage;
    double range2;
    // Chooses which of the two close-range components the kind must have in "update"; the other
    // must be absent. The same flag is expected in the dead state. For an exploding kind
    // biteDamage is not compared at all.
    bool explodes;
};

// The images of each walking kind, in the order of WALKERS: feet and torso clip prefixes, and the heads'
// prefix ("HeadBottom" and "HeadTop" follow it).
struct Look {
    // A frame number is appended to the clip prefixes, so "ZombieFeetWalk" stands for
    // "ZombieFeetWalk0" to "ZombieFeetWalk15".
    const char* feet;
    const char* torso;
    // Both Martha rows give the same prefix here, so their armour shows in the torso only.
    const char* head;
};

// clang-format off
const KindRow WALKERS[] = {
    {"Zombie", TemplateType::of<Zombie>(), 24, 8, 6, 2, 75, 125, 4, 1, 1024, false},
    {"ArmouredZombie", TemplateType::of<ArmouredZombie>(), 50, 8, 6, 4, 100, 150, 3, 1, 1024, false},
    {"Brute", TemplateType::of<Brute>(), 50, 12, 6, 4, 50, 50, 2, 1, 2025, false},
    {"ArmouredBrute", TemplateType::of<ArmouredBrute>(), 100, 12, 6, 8, 50, 50, 2, 1, 2025, false},
    {"FatMartha", TemplateType::of<FatMartha>(), 30, 12, 6, 6, 75, 75, 2, 0, 2500, true},
    {"ArmouredFatMartha", TemplateType::of<ArmouredFatMartha>(), 60, 12, 6, 10, 75, 75, 2, 0, 2500, true},
};
// Read with the index of WALKERS, and the loop runs to the size of WALKERS. A kind added there
// needs its row here at the same place, or the loop reads past the end of this array.
const Look LOOKS[] = {
    {"ZombieFeetWalk", "ZombieTorsoWalk", "Zombie"},
    {"ZombieFeetWalk", "ZombieArmourTorsoWalk", "ZombieArmour"},
    {"BruteFeetWalk", "BruteTorsoWalk", "Brute"},
    {"BruteFeetWalk", "BruteArmourTorsoWalk", "BruteArmour"},
    {"MarthaFeetWalk", "ExploderTorsoWalk", "Exploder"},
    {"MarthaFeetWalk", "ExploderArmourTorsoWalk", "Exploder"},
};
// clang-format on

const TemplateType ALL_KINDS[] = {
    TemplateType::of<Zombie>(),    TemplateType::of<ArmouredZombie>(),
    TemplateType::of<Brute>(),     TemplateType::of<ArmouredBrute>(),
    TemplateType::of<FatMartha>(), TemplateType::of<ArmouredFatMartha>(),
    TemplateType::of<Spore>(),
};

// GoogleTest builds a new fixture object for each test, so no test sees the battle of another.
// Random is reached through static calls instead, which is why tests compare its cursor with a
// value read just before.
class EnemyTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { battle.startWith({ActorSpace::SystemEntry::of<BodiesInTheWorld>()}); }
    // Returns null when no physics body is free, so callers that go on to read components rely on
    // the battle still having bodies. The default place serves the tests in which position does
    // not matter.
    Entity* make(TemplateType type, double x = 300, double y = 200) {
        return battle.factories().createEnemy(type, x, y);
    }
    ActorEngineFixture battle{/*seed*/ 7};
};

// The whole component list is compared, order included, so an added, missing or moved component
// fails here for every kind. EnemySpawnStateCom stands before EnemyCom: the spawn state's
// component is already on the entity when the component holding the machine joins it.
TEST_F(EnemyTemplatesTest, EveryKindComesIntoTheEngineInItsSpawnState) {
    const std::vector<ClassKey> order = {
        ClassKey::of<HealthCom>(),
        ClassKey::of<DisplayCom>(),
        ClassKey::of<BodyCom>(),
        ClassKey::of<BodyDisplayGlueCom>(),
        ClassKey::of<KeepWithinBoundsCom>(),
        ClassKey::of<EnemyPerceptionCom>(),
        ClassKey::of<EnemySpawnStateCom>(),
        ClassKey::of<EnemyCom>(),
    };
    // All kinds are made at the same place and stay there together. That works because no step is
    // run, so the physics has no chance to push the overlapping bodies apart before their
    // positions are read.
    for (TemplateType type : ALL_KINDS) {
        SCOPED_TRACE(type.name());
        Entity* enemy = make(type, 123, 456);
        // ASSERT leaves the test at once, which keeps the lines below from following a null
        // pointer.
        ASSERT_NE(enemy, nullptr);
        EXPECT_NE(enemy->pool, nullptr);
        EXPECT_EQ(enemy->space, &battle.engine());
        EXPECT_EQ(componentOrder(*enemy), order);
        const auto& spawn = *enemy->get<EnemySpawnStateCom>();
        EXPECT_EQ(spawn.targetSeconds, 0.5);
        EXPECT_EQ(spawn.elapsed, 0);
        const auto& enemyCom = *enemy->get<EnemyCom>();
        ASSERT_NE(enemyCom.state, nullptr);
        EXPECT_EQ(enemyCom.state->currentStateName(), "spawn");
        EXPECT_EQ(enemyCom.state->entity, enemy);
        EXPECT_EQ(enemyCom.lastDamageTime, 0);
        const platform::SceneNode& view = *enemy->get<DisplayCom>()->instance;
        // The addresses must be equal, not just the values: EnemyCom points at the rotation inside
        // the view's model, so whoever turns the enemy through EnemyCom turns the view without any
        // copying.
        EXPECT_EQ(enemyCom.rotation, &view.getComponent<GActorRotationModel>()->rotation);
        const auto& body = *enemy->get<BodyCom>()->instance;
        EXPECT_NEAR(body.x(), 123, 1e-4);  // the physics engine keeps positions in floats
        EXPECT_NEAR(body.y(), 456, 1e-4);
        EXPECT_TRUE(body.hasCallbackType(ActorConstants::BODY_CB_ENEMIES));
        EXPECT_FALSE(body.isSensor());
        EXPECT_EQ(body.type(), platform::BodyType::Dynamic);
        const auto& glue = *enemy->get<BodyDisplayGlueCom>();
        EXPECT_TRUE(glue.xy);
        // The glue carries the position only. The facing reaches the view through the rotation
        // model, and the root node itself stays unturned.
        EXPECT_FALSE(glue.r);
        // The component refers to the shared level bounds by address.
        EXPECT_EQ(enemy->get<KeepWithinBoundsCom>()->bounds, &ActorConstants::LEVEL_BOUNDS);
        EXPECT_EQ(enemy->get<HealthCom>()->current, enemy->get<HealthCom>()->max);
    }
}

TEST_F(EnemyTemplatesTest, TheWalkingKindsCarryTheirNumbers) {
    for (const KindRow& row : WALKERS) {
        SCOPED_TRACE(row.name);
        // Has to come directly before make, because the speed is drawn while the enemy is built
        // and not when it starts to chase. For a fixed-speed kind the prepared entry stays unused,
        // and the next round sets it again.
        nextDrawIs(58);  // a drawn speed is floor(0.58 * (max - min + 1)) + min
        Entity* enemy = make(row.type);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->get<HealthCom>()->max, row.health);
        EXPECT_EQ(enemy->get<HealthCom>()->current, row.health);
        EXPECT_EQ(enemy->get<DisplayCom>()->z, row.z);
        EXPECT_EQ(enemy->get<EnemyCom>()->gold, row.gold);
        const platform::PhysicsBody& body = *enemy->get<BodyCom>()->instance;
        EXPECT_EQ(body.radius(), row.radius);
        EXPECT_EQ(body.filter(), (platform::ShapeFilter{2, -1, 2, -1}));

        EntityStateMachine& machine = *enemy->get<EnemyCom>()->state;
        // Skips the half second of spawning; the components of the new state are on the entity as
        // soon as the call returns.
        machine.changeState("update");
        EXPECT_FALSE(enemy->has<EnemySpawnStateCom>());
        const auto* chase = enemy->get<EnemyChaseBehaviourCom>();
        ASSERT_NE(chase, nullptr);
        // For the Zombie 0.58 * 51 is 29.58, floored to 29, which gives 104; the ArmouredZombie
        // gets 129. The + 1 lets the upper limit itself come up. With equal limits the formula
        // would give the same fixed speed, as 0.58 * 1 floors to 0.
        const double speed = row.maxSpeed > row.minSpeed
                                 ? std::floor(0.58 * (row.maxSpeed - row.minSpeed + 1)) + row.minSpeed
                                 : row.minSpeed;
        EXPECT_EQ(chase->movementSpeed, speed);
        EXPECT_EQ(chase->rotationMulti, row.turn);
        const auto* bite = enemy->get<EnemyAttackWhenCloseCom>();
        const auto* selfDestruct = enemy->get<EnemyDieWhenCloseCom>();
        // Exactly one of the two close-range components may be present, so the missing one is
        // checked as well.
        if (row.explodes) {
            EXPECT_EQ(bite, nullptr);
            ASSERT_NE(selfDestruct, nullptr);
            EXPECT_EQ(selfDestruct->attackRange2, row.range2);
        } else {
            EXPECT_EQ(selfDestruct, nullptr);
            ASSERT_NE(bite, nullptr);
            EXPECT_EQ(bite->attackDamage, row.biteDamage);
            EXPECT_EQ(bite->attackRange2, row.range2);
        }
        // "hurt" takes the chase away, so a hurt enemy does not go on running.
        machine.changeState("hurt");
        EXPECT_TRUE(enemy->has<EnemyHurtStateCom>());
        EXPECT_FALSE(enemy->has<EnemyChaseBehaviourCom>());
        // Entered straight from "hurt", without going back through "update".
        machine.changeState("dead");
        ASSERT_TRUE(enemy->has<EnemyDeadStateCom>());
        EXPECT_EQ(enemy->get<EnemyDeadStateCom>()->explode, row.explodes);
    }
}

TEST_F(EnemyTemplatesTest, TheWalkingKindsWearTheirLayeredViews) {
    // An index rather than a range loop, since the same k picks the row from both arrays.
    for (std::size_t k = 0; k < std::size(WALKERS); ++k) {
        const KindRow& row = WALKERS[k];
        const Look& look = LOOKS[k];
        SCOPED_TRACE(row.name);
        Entity* enemy = make(row.type);
        const platform::SceneNode& view = *enemy->get<DisplayCom>()->instance;
        EXPECT_EQ(view.name, "");
        ASSERT_NE(view.getComponent<GActorRotationModel>(), nullptr);
        // Four image layers and the health bar. The checks below address them by index, so a wrong
        // count ends the test here.
        ASSERT_EQ(view.numChildren(), 5u);
        struct Part {
            const char* name;
            float x, y;
            std::string image;
        };
        // The feet have no name, the other layers do. The animated layers show frame 0 because
        // nothing has stepped since the enemy was made; the two head parts are single images
        // without a frame number.
        const Part parts[] = {{"", -2, -1, std::string(look.feet) + "0"},
                              {"torso", -2, -4, std::string(look.torso) + "0"},
                              {"headBottom", -2, -4, std::string(look.head) + "HeadBottom"},
                              {"headTop", -2, -6, std::string(look.head) + "HeadTop"}};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(parts[i].image);
            const platform::SceneNode& node = *view.childAt(i);
            EXPECT_EQ(node.name, parts[i].name);
            EXPECT_EQ(node.x, parts[i].x);
            EXPECT_EQ(node.y, parts[i].y);
            EXPECT_EQ(imageOf(node), parts[i].image);
        }
        // One animated layer: its child index, frame rate, frame count and the prefix of its last
        // frame's name.
        struct Clip {
            std::size_t child;
            int fps;
            std::size_t frames;
            const char* last;
        };
        for (const Clip& clip : {Clip{0, 15, 16, look.feet}, Clip{1, 24, 31, look.torso}}) {
            const auto* animation = view.childAt(clip.child)->getComponent<GFrameAnimation>();
            ASSERT_NE(animation, nullptr);
            EXPECT_TRUE(animation->isPlaying());
            EXPECT_TRUE(animation->isLooped());
            EXPECT_EQ(animation->current()->id, "walk");
            EXPECT_EQ(animation->current()->fps, clip.fps);
            ASSERT_EQ(animation->current()->frames.size(), clip.frames);
            // Frames count from 0, so 16 feet frames end in "ZombieFeetWalk15" and 31 torso frames
            // in "ZombieTorsoWalk30".
            EXPECT_EQ(animation->current()->frames.back(), clip.last + std::to_string(clip.frames - 1));
            EXPECT_EQ(animation->timeScale, 1);
        }
        const platform::SceneNode& bar = *view.childAt(4);
        EXPECT_EQ(bar.x, 0);
        EXPECT_EQ(bar.y, -8);
        EXPECT_EQ(bar.scaleX, 1.5f);
        EXPECT_EQ(bar.scaleY, 1.5f);
        EXPECT_NE(bar.getComponent<GHealthRenderer>(), nullptr);

        // The facing turns every child, the bar's node too, and never the root.
        enemy->get<EnemyCom>()->rotation->setValue(0.75);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(view.childAt(i)->rotation, 0.75f);
        EXPECT_EQ(view.rotation, 0);
    }
    // The clips are made once per kind and shared by its enemies.
    Entity* a = make(TemplateType::of<Zombie>());
    Entity* b = make(TemplateType::of<Zombie>());
    // Looks at child 0, the feet layer, and returns the clip's address, so the comparisons below
    // are about identity and not equal content.
    auto clipOf = [](Entity* enemy) {
        return enemy->get<DisplayCom>()->instance->childAt(0)->getComponent<GFrameAnimation>()->current();
    };
    EXPECT_EQ(clipOf(a), clipOf(b));
    EXPECT_EQ(clipOf(a), Zombie::WALK());
    // LOOKS gives both kinds the same feet images, yet each kind has a clip object of its own.
    EXPECT_NE(clipOf(a), ArmouredZombie::WALK());
}

TEST_F(EnemyTemplatesTest, TheSpawnerIsAStationaryPodThatReleasesZombies) {
    Entity* spore = make(TemplateType::of<Spore>());
    ASSERT_NE(spore, nullptr);
    EXPECT_EQ(spore->get<HealthCom>()->max, 100);
    EXPECT_EQ(spore->get<DisplayCom>()->z, 4);
    EXPECT_EQ(spore->get<EnemyCom>()->gold, 14);
    const platform::PhysicsBody& body = *spore->get<BodyCom>()->instance;
    EXPECT_EQ(body.radius(), 8);
    // The radius is that of a zombie, whose mass is only about 0.22, so this value has to be set
    // explicitly by the template.
    EXPECT_EQ(body.mass(), 1000);
    // Differs from the filter of the walking kinds in the second value only, -3 against -1.
    EXPECT_EQ(body.filter(), (platform::ShapeFilter{2, -3, 2, -1}));

    const platform::SceneNode& view = *spore->get<DisplayCom>()->instance;
    ASSERT_NE(view.getComponent<GActorRotationModel>(), nullptr);
    ASSERT_EQ(view.numChildren(), 2u);
    const auto* pod = view.childAt(0)->getComponent<GFrameAnimation>();
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(view.childAt(0)->x, 0);
    EXPECT_EQ(view.childAt(0)->y, 0);
    EXPECT_TRUE(pod->isLooped());
    EXPECT_EQ(pod->current()->id, "update");
    EXPECT_EQ(pod->current()->fps, 12);
    EXPECT_EQ(pod->current()->frames, StringHelper::getIndexPatternFromSuffix("Spawn", 0, 20));
    EXPECT_EQ(view.childAt(1)->y, -8);
    EXPECT_NE(view.childAt(1)->getComponent<GHealthRenderer>(), nullptr);

    EntityStateMachine& machine = *spore->get<EnemyCom>()->state;
    machine.changeState("update");
    const auto* spawner = spore->get<EnemySpawnerBehaviourCom>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->currentInterval, 5);
    EXPECT_EQ(spawner->elapsed, 0);
    // One type with one share of 1: the pod releases nothing but plain zombies.
    EXPECT_EQ(spawner->enemyTypes, std::vector<TemplateType>{TemplateType::of<Zombie>()});
    EXPECT_EQ(spawner->percents, std::vector<double>{1});
    // With neither chase nor bite, the pod stays put and is harmless by touch; its "update" state
    // only has the spawner's behaviour.
    EXPECT_FALSE(spore->has<EnemyChaseBehaviourCom>());
    EXPECT_FALSE(spore->has<EnemyAttackWhenCloseCom>());
    machine.changeState("dead");
    EXPECT_FALSE(spore->get<EnemyDeadStateCom>()->explode);
}

// Building an enemy of a zombie kind takes exactly one entry of the random table, any other kind none; with
// the fixed table the zombies run at 77 to 125 and 102 to 150 units a second.
TEST_F(EnemyTemplatesTest, OnlyTheZombieKindsDrawTheirSpeed) {
    // The entries one build takes from the table, and the extreme speeds expected over the whole
    // table. Zeros for the speeds mark a kind that does not move.
    struct Draw {
        TemplateType type;
        int draws;
        double slowest;
        double fastest;
    };
    // The limits of a Zombie are 75 and 125, but the smallest entry of the table gives floor(entry
    // * 51) = 2, hence 77, and 102 for the armoured one. The largest gives 50, which reaches the
    // upper limit.
    const Draw kinds[] = {
        {TemplateType::of<Zombie>(), 1, 77, 125},   {TemplateType::of<ArmouredZombie>(), 1, 102, 150},
        {TemplateType::of<Brute>(), 0, 50, 50},     {TemplateType::of<ArmouredBrute>(), 0, 50, 50},
        {TemplateType::of<FatMartha>(), 0, 75, 75}, {TemplateType::of<ArmouredFatMartha>(), 0, 75, 75},
        {TemplateType::of<Spore>(), 0, 0, 0}};
    for (const Draw& kind : kinds) {
        SCOPED_TRACE(kind.type.name());
        // Both start outside any real speed, so the first enemy replaces them.
        double slowest = 1e9;
        double fastest = -1;
        // At one entry per round, this many rounds take a drawing kind through the whole table, so
        // the extremes do not depend on where the cursor stood at the start.
        for (int i = 0; i < Random::SIZE; ++i) {
            // Read before make, since the draw happens during the build; the change to "update"
            // comes after the count and is not part of it.
            const int before = Random::cursor();
            Entity* enemy = make(kind.type);
            EXPECT_EQ(drawsSince(before), kind.draws);
            enemy->get<EnemyCom>()->state->changeState("update");
            // Null for the pod, which then leaves both extremes untouched.
            if (const auto* chase = enemy->get<EnemyChaseBehaviourCom>()) {
                EXPECT_EQ(chase->movementSpeed, std::floor(chase->movementSpeed));
                slowest = std::min(slowest, chase->movementSpeed);
                fastest = std::max(fastest, chase->movementSpeed);
            }
            // A kind that draws nothing would leave the cursor where it is; moving it by one here
            // builds such a kind at a new position each round too.
            if (kind.draws == 0)
                Random::setCursor(Random::cursor() + 1);  // walk the table for the zombies only
            // Gives the entity and its body back every round; the supply of bodies is limited, and
            // the loop builds Random::SIZE enemies of each kind.
            enemy->destroy();
        }
        if (kind.fastest > 0) {
            EXPECT_EQ(slowest, kind.slowest);
            EXPECT_EQ(fastest, kind.fastest);
        }
    }
}

// A zombie released at the spawner's place passes through it; the survivor is pushed off it, and its mass
// keeps it in place.
TEST_F(EnemyTemplatesTest, TheSpawnerLetsItsZombiesThroughButNotTheSurvivor) {
    // Same centre and same radius, a complete overlap: if the two bodies collided at all, the
    // steps would drive them apart.
    Entity* spore = make(TemplateType::of<Spore>(), 300, 300);
    Entity* zombie = make(TemplateType::of<Zombie>(), 300, 300);
    const platform::PhysicsBody& pod = *spore->get<BodyCom>()->instance;
    const platform::PhysicsBody& released = *zombie->get<BodyCom>()->instance;
    battle.step(10);
    EXPECT_NEAR(released.x(), 300, 1e-4);
    EXPECT_NEAR(released.y(), 300, 1e-4);

    // Removed first, so that only the pod can push the survivor.
    zombie->destroy();
    // Six units off the centre overlaps the pod and still gives the push a clear direction.
    Entity* survivor = battle.addPlayer(306, 300);
    const platform::PhysicsBody& player = *survivor->get<BodyCom>()->instance;
    battle.step(10);
    // Looser than the 1e-4 above, because the heavy pod is a dynamic body and may give way a
    // little while it pushes.
    EXPECT_NEAR(pod.x(), 300, 0.05);
    EXPECT_NEAR(pod.y(), 300, 0.05);
    // The distance has to grow from 6 to more than 15.
    EXPECT_GT(std::hypot(player.x() - pod.x(), player.y() - pod.y()), 15);
}

// A pooled body keeps what its last user set; an enemy starts from the circle's own mass and no spin, so a
// zombie on the spawner's old body does not weigh 1000 and one on a spinning body does not turn by itself.
TEST_F(EnemyTemplatesTest, AnEnemyOnAReusedBodyStartsWithItsOwnMassAndNoSpin) {
    Entity* spore = make(TemplateType::of<Spore>());
    // Kept beyond the destroy below, to show that the zombie gets this very body.
    platform::PhysicsBody* body = spore->get<BodyCom>()->instance;
    body->setAngularVelocity(9);
    spore->destroy();
    Entity* zombie = make(TemplateType::of<Zombie>());
    // The rest of the test means nothing on another body, so it stops here if the pool hands out a
    // different one.
    ASSERT_EQ(zombie->get<BodyCom>()->instance, body);
    // The area of a circle of radius 8 / 30 in physics units at density 1, about 0.223.
    EXPECT_NEAR(body->mass(), M_PI * std::pow(8.0 / 30.0, 2), 1e-6);
    EXPECT_EQ(body->angularVelocity(), 0);
}

// The pooled entity, its components and its state kit come back for the next enemy of any kind; the
// machine of the new enemy is its own, in "spawn", over the new components.
TEST_F(EnemyTemplatesTest, APooledEnemyHandedOutAgainIsANewEnemy) {
    Entity* first = make(TemplateType::of<Zombie>());
    EntityStateMachine* firstMachine = first->get<EnemyCom>()->state;
    firstMachine->changeState("update");
    // A speed of 1 and a health of 3 are values that no new enemy here starts with, so anything
    // left over from the first user shows up below.
    first->get<EnemyChaseBehaviourCom>()->movementSpeed = 1;
    first->get<HealthCom>()->current = 3;
    first->destroy();

    // First a different kind on the used entity, then the original kind again, so leftovers are
    // looked for in both directions.
    for (TemplateType type : {TemplateType::of<FatMartha>(), TemplateType::of<Zombie>()}) {
        SCOPED_TRACE(type.name());
        Entity* next = make(type);
        EXPECT_EQ(next, first);  // the pool hands out the entity it got back last
        EntityStateMachine& machine = *next->get<EnemyCom>()->state;
        EXPECT_EQ(machine.entity, next);
        EXPECT_EQ(machine.currentStateName(), "spawn");
        EXPECT_TRUE(next->has<EnemySpawnStateCom>());
        EXPECT_EQ(next->get<HealthCom>()->current, next->get<HealthCom>()->max);
        machine.changeState("update");
        // Holds for the FatMartha's fixed 75 and for any speed a Zombie can draw, but not for the
        // 1 left behind above.
        EXPECT_GE(next->get<EnemyChaseBehaviourCom>()->movementSpeed, 75);
        EXPECT_EQ(next->has<EnemyDieWhenCloseCom>(), type == TemplateType::of<FatMartha>());
        EXPECT_EQ(next->has<EnemyAttackWhenCloseCom>(), type == TemplateType::of<Zombie>());
        // Needed for the next round, which expects the same entity from the pool again.
        next->destroy();
    }
}

// A hurt enemy gets its very behaviour components back, with their running totals.
TEST_F(EnemyTemplatesTest, TheMachineKeepsItsBehaviourComponentsAcrossAHurt) {
    // One kind with a bite timer and one with a spawn timer; the null checks below pick the one
    // the kind has.
    for (TemplateType type : {TemplateType::of<Zombie>(), TemplateType::of<Spore>()}) {
        SCOPED_TRACE(type.name());
        Entity* enemy = make(type);
        EntityStateMachine& machine = *enemy->get<EnemyCom>()->state;
        machine.changeState("update");
        // The component added last on entering "update". Its address is enough to tell later
        // whether the machine put back the same object or took a new one.
        const IPoolable* behaviour = enemy->components.back().component;
        if (auto* bite = enemy->get<EnemyAttackWhenCloseCom>())
            bite->attackElapsed = 0.7;
        if (auto* spawner = enemy->get<EnemySpawnerBehaviourCom>())
            spawner->elapsed = 3;
        machine.changeState("hurt");
        // Remembered while the enemy goes back to "update", then compared on the second hurt. The
        // machine therefore keeps this component too while the state is left.
        const IPoolable* hurt = enemy->get<EnemyHurtStateCom>();
        machine.changeState("update");
        EXPECT_EQ(enemy->components.back().component, behaviour);
        if (auto* bite = enemy->get<EnemyAttackWhenCloseCom>()) {
            EXPECT_EQ(bite->attackElapsed, 0.7);
        }
        if (auto* spawner = enemy->get<EnemySpawnerBehaviourCom>()) {
            EXPECT_EQ(spawner->elapsed, 3);
        }
        machine.changeState("hurt");
        EXPECT_EQ(enemy->get<EnemyHurtStateCom>(), hurt);  // the machine's singleton
    }
}

TEST_F(EnemyTemplatesTest, WithoutAFreeBodyNothingIsMadeAndNothingDrawn) {
    battle.takeEveryBody();
    // Read after the bodies are gone, so the comparison below covers just what the failed attempts
    // take. An entity or component picked up before the failure has to be given back.
    const auto stock = battle.stock();
    const int cursor = Random::cursor();
    for (TemplateType type : ALL_KINDS) {
        SCOPED_TRACE(type.name());
        EXPECT_EQ(make(type), nullptr);
    }
    EXPECT_EQ(battle.engine().entities().size(), 0u);
    // An enemy that cannot be built must not use up an entry, or every later draw would shift.
    EXPECT_EQ(Random::cursor(), cursor);
    EXPECT_EQ(battle.stock(), stock);
    battle.physics().clear();
}

// Enemies of every kind made, put through their states and removed many times leave the pools as they
// found them.
TEST_F(EnemyTemplatesTest, EnemiesMadeAndRemovedGiveBackAllTheyTake) {
    // Builds 21 enemies, three of each of the seven kinds, and takes each through all its states,
    // so the components of every state have been in use when the enemies are removed.
    auto round = [&]() {
        for (int i = 0; i < 3; ++i) {
            for (TemplateType type : ALL_KINDS) {
                EntityStateMachine& machine = *make(type, 100 + 20 * i, 100)->get<EnemyCom>()->state;
                machine.changeState("update");
                machine.changeState("hurt");
                machine.changeState("dead");
            }
        }
        battle.step();
        // Removes the enemies while they are in "dead", so what the machine holds for the states
        // it has left must be given back as well. The stock is read only after one more step.
        battle.engine().removeAllEntities();
        battle.step();
    };
    // One round before the count, so that things made once on first use, such as the clips, are
    // not mistaken for a loss.
    round();
    const auto start = battle.stock();
    // Another 1050 enemies; even a single object lost per round would leave the stock 50 short.
    for (int i = 0; i < 50; ++i)
        round();
    EXPECT_EQ(battle.stock(), start);
}

}  // namespace
