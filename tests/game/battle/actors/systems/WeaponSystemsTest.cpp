// The weapon on the survivor and the two power-ups, in an actor engine with the survivor's systems and a
// target dummy straight ahead: equipping, the fire interval with and without turbo, the shot's muzzles
// and draws from the random table, the reload and its indicators, weapon changes, speed and turbo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/FireRateCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/actors/systems/FireRateSystem.h"
#include "game/battle/actors/systems/LinearVelocitySystem.h"
#include "game/battle/actors/systems/PhysicsBodySystem.h"
#include "game/battle/actors/systems/PlayerInputMovementSystem.h"
#include "game/battle/actors/systems/PlayerReloadSystem.h"
#include "game/battle/actors/systems/PlayerRotationSystem.h"
#include "game/battle/actors/systems/PlayerShootingSystem.h"
#include "game/battle/actors/systems/PlayerWeaponEquipSystem.h"
#include "game/battle/actors/systems/PowerupSystem.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/ui/UiModel.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneNode.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/Texture.h"

namespace {

// The survivor at (480, 320), facing +x, with a dummy 170 units straight ahead, inside the cone.
class Armed : public ::testing::Test {
protected:
    void arm(TemplateType weapon = TemplateType::of<Pistol>()) {
        battle.start<PhysicsBodySystem, FireRateSystem, PlayerInputMovementSystem, ActorPerceptionSystem,
                     PowerupSystem, PlayerWeaponEquipSystem, PlayerRotationSystem, PlayerReloadSystem,
                     PlayerShootingSystem, LinearVelocitySystem>();
        battle.addDummy(650, 320);
        survivor = battle.addPlayer(480, 320, weapon);
    }

    std::vector<const ProjectileCom*> projectiles() {
        std::vector<const ProjectileCom*> found;
        for (Entity* e = battle.engine().entityList.head; e; e = e->next) {
            if (const auto* projectile = e->get<ProjectileCom>())
                found.push_back(projectile);
        }
        return found;
    }
    // The frames (1 = the first) in which a shot left, over `frames` frames.
    std::vector<int> shotFrames(int frames, int ms = TestWorld::FRAME_MS) {
        std::vector<int> shots;
        std::size_t seen = projectiles().size();
        for (int frame = 1; frame <= frames; ++frame) {
            battle.step(1, ms);
            const std::size_t now = projectiles().size();
            for (; seen < now; seen += pellets())
                shots.push_back(frame);
        }
        return shots;
    }
    std::size_t pellets() { return weapon().projDatas.size(); }

    WeaponCom& weapon() { return *survivor->get<WeaponCom>(); }
    AmmoCom& ammo() { return *survivor->get<AmmoCom>(); }
    PlayerCom& player() { return *survivor->get<PlayerCom>(); }
    std::string state() { return weapon().state->currentStateName(); }
    WeaponComponents& bundle(TemplateType type) { return *ActorServices::weapons()->getWeapon(type); }
    bool reloadingShown() { return player().model->reloading.value() && battle.uiModel().reloading.value(); }
    bool reloadingHidden() {
        return !player().model->reloading.value() && !battle.uiModel().reloading.value();
    }

    // The first frame of ms-long frames at which the timer reaches the interval, as the timer adds them.
    static int framesTo(double interval, int ms = TestWorld::FRAME_MS) {
        double elapsed = 0;
        int frames = 0;
        while (elapsed < interval) {
            elapsed += ms * 0.001;
            ++frames;
        }
        return frames;
    }

    ActorEngineFixture battle;
    Entity* survivor = nullptr;
};

std::string imageOf(const platform::SceneNode* node) {
    const auto* clip = node->getComponent<GFrameAnimation>();
    return clip && clip->texture() ? clip->texture()->name() : "";
}

TEST_F(Armed, EquippingReadiesTheWeapon) {
    struct Case {
        TemplateType type;
        const char* torso;
        int magSize;
        double fireRate;
    };
    const Case cases[] = {{TemplateType::of<Pistol>(), "TorsoPistolAttack0", 8, 1.25},
                          {TemplateType::of<Rifle>(), "TorsoRifleAttack0", 32, 8},
                          {TemplateType::of<Shotgun>(), "TorsoShotgunAttack0", 6, 1}};
    arm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.torso);
        bundle(c.type).equip();
        EXPECT_EQ(player().rotation->weapon, weapon().data);
        EXPECT_EQ(imageOf(player().torso), c.torso);
        EXPECT_FALSE(player().torso->getComponent<GFrameAnimation>()->isPlaying());
        EXPECT_EQ(ammo().remaining, c.magSize);
        EXPECT_DOUBLE_EQ(survivor->get<FireRateCom>()->elapsed, 1 / c.fireRate);
        EXPECT_EQ(survivor->get<FireRateCom>()->delta, 0);
        EXPECT_DOUBLE_EQ(player().model->radius.value(), 350);
        EXPECT_EQ(state(), WeaponCom::STATE_IDLE);
    }
}

// The pistol (1.25 shots a second) fires at once, then at the first frame at which 0.8 s have passed
// since its last shot, a round a shot; under turbo every 0.4 s without using rounds.
TEST_F(Armed, ThePistolFiresAtItsRate) {
    arm();
    const int gap = framesTo(0.8);
    EXPECT_EQ(shotFrames(2 * gap + 1), (std::vector<int>{1, 1 + gap, 1 + 2 * gap}));
    EXPECT_EQ(ammo().remaining, 5);
    EXPECT_TRUE(G::sound()->isPlaying(AssetsSound::PISTOLSHOT));
    EXPECT_TRUE(player().torso->getComponent<GFrameAnimation>()->isPlaying());  // the attack clip
    EXPECT_EQ(state(), WeaponCom::STATE_IDLE);  // back to idle after every update of the attack

    auto* turbo = survivor->createComponent<TurboPowerupCom>();
    turbo->ttl = 8;
    survivor->add(turbo);
    EXPECT_EQ(ammo().remaining, 8);  // turbo fills the magazine
    const int turboGap = framesTo(0.4);
    const std::vector<int> shots = shotFrames(3 * turboGap);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1] - shots[0], turboGap);
    EXPECT_EQ(shots[2] - shots[1], turboGap);
    EXPECT_EQ(ammo().remaining, 8);
}

// A shot leaves from the torso's world position plus the muzzle offset turned by the torso's rotation,
// along the body's rotation.
TEST_F(Armed, AShotLeavesFromTheMuzzle) {
    arm(TemplateType::of<Rifle>());  // muzzle (24, 4), no recoil in a frame of no time
    battle.step(1, 0);
    const std::vector<const ProjectileCom*> shots = projectiles();
    ASSERT_EQ(shots.size(), 1u);
    const ProjectileData& shot = *shots[0]->data;
    const double r = player().torso->rotation;
    EXPECT_NEAR(shot.x, player().torso->worldX() + 24 * std::cos(r) - 4 * std::sin(r), 1e-4);
    EXPECT_NEAR(shot.y, player().torso->worldY() + 24 * std::sin(r) + 4 * std::cos(r), 1e-4);
    const double facing = survivor->get<BodyCom>()->instance->rotation();
    EXPECT_NEAR(shot.direction.x, std::cos(facing), 1e-9);
    EXPECT_NEAR(shot.direction.y, std::sin(facing), 1e-9);
}

// The shot that empties the magazine is followed in the same frame by the reload; "Reload" plays once;
// after reloadTime (1.5 s) the magazine is full and the weapon idles, and fires again at once.
TEST_F(Armed, TheLastRoundStartsTheReload) {
    arm();
    ammo().remaining = 1;
    EXPECT_EQ(shotFrames(1), std::vector<int>{1});
    EXPECT_EQ(ammo().remaining, 0);
    EXPECT_EQ(state(), WeaponCom::STATE_RELOAD);
    EXPECT_TRUE(reloadingShown());
    EXPECT_TRUE(G::sound()->isPlaying(AssetsSound::RELOAD));
    G::sound()->stop(AssetsSound::RELOAD);

    const int reload = framesTo(1.5);
    EXPECT_TRUE(shotFrames(reload - 1).empty());
    EXPECT_EQ(state(), WeaponCom::STATE_RELOAD);
    EXPECT_TRUE(shotFrames(1).empty());
    EXPECT_EQ(state(), WeaponCom::STATE_IDLE);
    EXPECT_EQ(ammo().remaining, 8);
    EXPECT_TRUE(reloadingHidden());
    EXPECT_FALSE(G::sound()->isPlaying(AssetsSound::RELOAD));
    EXPECT_EQ(shotFrames(1), std::vector<int>{1});  // the timer ran on through the reload
}

TEST_F(Armed, TurboEndsAReloadWithAFullMagazine) {
    arm();
    ammo().remaining = 1;
    battle.step(5);
    ASSERT_EQ(state(), WeaponCom::STATE_RELOAD);
    auto* turbo = survivor->createComponent<TurboPowerupCom>();
    turbo->ttl = 8;
    survivor->add(turbo);
    EXPECT_EQ(state(), WeaponCom::STATE_IDLE);
    EXPECT_EQ(ammo().remaining, 8);
    EXPECT_TRUE(reloadingHidden());
}

// A weapon picked up during a reload: the old weapon idles without finishing its reload, the new one is
// ready with a full magazine and fires at once.
TEST_F(Armed, AWeaponReplacedDuringAReload) {
    arm();
    ammo().remaining = 1;
    battle.step(5);
    WeaponComponents& pistol = bundle(TemplateType::of<Pistol>());
    ASSERT_EQ(pistol.weapon.state->currentStateName(), WeaponCom::STATE_RELOAD);
    bundle(TemplateType::of<Rifle>()).equip();
    EXPECT_EQ(pistol.weapon.state->currentStateName(), WeaponCom::STATE_IDLE);
    EXPECT_TRUE(reloadingHidden());
    EXPECT_EQ(weapon().data->name, "Rifle");
    EXPECT_EQ(ammo().remaining, 32);
    EXPECT_EQ(shotFrames(1), std::vector<int>{1});
    EXPECT_EQ(ammo().remaining, 31);
    battle.step(framesTo(1.5) + 5);
    EXPECT_EQ(pistol.weapon.state->currentStateName(), WeaponCom::STATE_IDLE);  // never came back
}

// Two speed pickups 3 s apart: 1.5 times the base speed, not 2.25, for 8 s from the second.
TEST_F(Armed, SpeedDoesNotStack) {
    arm();
    auto speedUp = [&]() {
        auto* speed = survivor->createComponent<SpeedPowerupCom>();
        speed->increase = 1.5;
        speed->ttl = 8;
        survivor->add(speed);
    };
    speedUp();
    EXPECT_DOUBLE_EQ(player().movementSpeed, 225 * 1.5);
    battle.step(3000 / 16);
    speedUp();
    EXPECT_DOUBLE_EQ(player().movementSpeed, 225 * 1.5);
    battle.step(framesTo(8) - 1);
    EXPECT_TRUE(survivor->has<SpeedPowerupCom>());
    battle.step();
    EXPECT_FALSE(survivor->has<SpeedPowerupCom>());
    EXPECT_DOUBLE_EQ(player().movementSpeed, 225);
}

TEST_F(Armed, TurboLastsItsTimeThenGoes) {
    arm();
    auto* turbo = survivor->createComponent<TurboPowerupCom>();
    turbo->ttl = 1;
    survivor->add(turbo);
    battle.step(framesTo(1) - 1);
    EXPECT_TRUE(survivor->has<TurboPowerupCom>());
    battle.step();
    EXPECT_FALSE(survivor->has<TurboPowerupCom>());
}

// One shotgun shot: four pellets, one per muzzle, sharing the recoil turn and the critical roll, each
// turned by its muzzle's angle. The shot draws three values from the table, in the order sign, recoil,
// critical; a frame of no time step fires without recoil but draws all the same.
TEST(PlayerShootingSystem, AShotgunShotsPelletsShareItsDraws) {
    struct Case {
        int ms;
        int cursor;
    };
    for (const Case c : {Case{16, 4}, Case{16, 40}, Case{0, 7}}) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms from cursor " << c.cursor);
        ActorEngineFixture battle;
        battle.start<PhysicsBodySystem, FireRateSystem, ActorPerceptionSystem, PlayerWeaponEquipSystem,
                     PlayerShootingSystem>();
        battle.addDummy(650, 320);
        Entity* me = battle.addPlayer(480, 320, TemplateType::of<Shotgun>());
        Random::setCursor(c.cursor);
        battle.step(1, c.ms);
        EXPECT_EQ(Random::cursor(), c.cursor + 3);

        const double sign = Random::entry(c.cursor + 1) < 0.5 ? -1 : 1;
        const double recoil = c.ms == 0 ? 0 : sign * Random::entry(c.cursor + 2) * 0.1;
        const bool critical = Random::entry(c.cursor + 3) <= 0.1;
        std::vector<const ProjectileData*> pellets;
        for (Entity* e = battle.engine().entityList.head; e; e = e->next) {
            if (const auto* projectile = e->get<ProjectileCom>())
                pellets.push_back(&*projectile->data);
        }
        ASSERT_EQ(pellets.size(), 4u);
        const double facing = me->get<BodyCom>()->instance->rotation();
        const double angles[] = {-10, -5, 5, 10};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const double angle = facing + recoil + angles[i] * Angle::DEGREE_TO_RADIAN;
            EXPECT_NEAR(pellets[i]->direction.x, std::cos(angle), 1e-9);
            EXPECT_NEAR(pellets[i]->direction.y, std::sin(angle), 1e-9);
            EXPECT_EQ(pellets[i]->isCritical, critical);
            EXPECT_EQ(pellets[i]->damage, critical ? 8 : 4);
            EXPECT_EQ(pellets[i]->name, "buck");
        }
    }
}

// Each projectile keeps the record of the shot that fired it: a critical shot's projectile still
// carries double damage after a later, ordinary shot.
TEST_F(Armed, AProjectileKeepsItsShotsCriticalRoll) {
    arm();
    // A start index whose first shot (draws 1 to 3) is critical and whose second (4 to 6) is not.
    int start = 0;
    while (!(Random::entry((start + 3) % Random::SIZE) <= 0.25 &&
             Random::entry((start + 6) % Random::SIZE) > 0.25))
        ++start;
    Random::setCursor(start);
    EXPECT_EQ(shotFrames(framesTo(0.8) + 1).size(), 2u);
    const std::vector<const ProjectileCom*> shots = projectiles();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0]->data->isCritical);
    EXPECT_EQ(shots[0]->data->damage, 16);
    EXPECT_FALSE(shots[1]->data->isCritical);
    EXPECT_EQ(shots[1]->data->damage, 8);
}

}  // namespace
