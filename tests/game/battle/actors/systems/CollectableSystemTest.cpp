// Collecting: what each pickup gives the survivor when the two touch, with its sound and the count of
// pickups; who can set a pickup off; contacts whose entities are gone; missed pickups; and the floor
// cleared of pickups at every change of the actor space's activity and when the battle goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "G.h"
#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/BattleServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/systems/PickupBattle.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/collectables/HealthCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/MoneyCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/NukeCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/PistolCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/RifleCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/ShotgunCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/SpeedCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/TurboCollectableTemplate.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using Asked = PickupBattle::Asked;

// The survivor at (480, 320) with 3 health points and the pistol in its hands, in a battle of pickups.
struct Collecting {
    Collecting() {
        player = pickups.battle.addPlayer();
        HealthCom::init(player->get<HealthCom>(), 3);
    }
    // A pickup laid at (x, y); the next frame's physics step has the survivor touch it when near.
    Entity* lay(TemplateType type, double x = 490, double y = 320) {
        pickups.battle.factories().createCollectable(type, x, y);
        return pickups.battle.engine().entityList.tail;
    }
    ProfileData& profile() { return *pickups.battle.world().save().profile(); }
    WeaponComponents& bundle(TemplateType weapon) { return *pickups.battle.weapons().getWeapon(weapon); }

    PickupBattle pickups{0, false};
    Entity* player = nullptr;
};

struct GiftCase {
    const char* name;
    TemplateType pickup;
    std::function<void(Collecting&)> before;
    std::function<void(Collecting&)> check;
    const char* sound;  // nullptr: none
};

TEST(CollectableSystem, EachPickupGivesWhatItHoldsWithItsSound) {
    using T = Collecting;
    const std::vector<GiftCase> cases = {
        {"health: one point back", TemplateType::of<HealthCollectableTemplate>(),
         [](T& t) { t.player->get<HealthCom>()->current = 1; },
         [](T& t) { EXPECT_EQ(t.player->get<HealthCom>()->current, 2); }, "CollectableCollected"},
        {"health at full health: nothing, with the sound", TemplateType::of<HealthCollectableTemplate>(), [](T&) {},
         [](T& t) { EXPECT_EQ(t.player->get<HealthCom>()->current, 3); }, "CollectableCollected"},
        {"health without health: nothing, silently", TemplateType::of<HealthCollectableTemplate>(),
         [](T& t) { t.player->remove<HealthCom>(); }, [](T&) {}, nullptr},
        {"speed: 1.5 for 8 s", TemplateType::of<SpeedCollectableTemplate>(), [](T&) {},
         [](T& t) {
             const SpeedPowerupCom* speed = t.player->get<SpeedPowerupCom>();
             ASSERT_NE(speed, nullptr);
             EXPECT_EQ(speed->increase, 1.5);
             EXPECT_EQ(speed->ttl, 8);
         },
         "CollectableCollected"},
        {"turbo: 8 s", TemplateType::of<TurboCollectableTemplate>(), [](T&) {},
         [](T& t) {
             ASSERT_TRUE(t.player->has<TurboPowerupCom>());
             EXPECT_EQ(t.player->get<TurboPowerupCom>()->ttl, 8);
         },
         "CollectableCollected"},
        {"nuke: an explosion where the pickup lay", TemplateType::of<NukeCollectableTemplate>(), [](T&) {},
         [](T&) {
             ASSERT_EQ(PickupBattle::asked().size(), 1u);
             const Asked& nuke = PickupBattle::asked()[0];
             EXPECT_EQ(nuke.what, "NukeExplosionEffect");
             EXPECT_NEAR(nuke.x, 490, 1e-3);
             EXPECT_NEAR(nuke.y, 320, 1e-3);
         },
         nullptr},
        {"money: 25 coins and a coin at the survivor", TemplateType::of<MoneyCollectableTemplate>(),
         [](T& t) { t.profile().setMoney(100); },
         [](T& t) {
             EXPECT_EQ(t.profile().money(), 125);
             ASSERT_EQ(PickupBattle::asked().size(), 1u);
             const Asked& coin = PickupBattle::asked()[0];
             EXPECT_EQ(coin.what, "CoinEffect");
             EXPECT_NEAR(coin.x, 480, 1e-3);
             EXPECT_NEAR(coin.y, 320, 1e-3);
             EXPECT_EQ(coin.dx, 0);
             EXPECT_EQ(coin.dy, 0);
         },
         "Money"},
        {"money at 99,990 coins: the profile's limit", TemplateType::of<MoneyCollectableTemplate>(),
         [](T& t) { t.profile().setMoney(99990); },
         [](T& t) {
             EXPECT_EQ(t.profile().money(), 99999);
             EXPECT_EQ(t.profile().storedMoney(), 99999);
         },
         "Money"},
        {"rifle: equipped", TemplateType::of<RifleCollectableTemplate>(), [](T&) {},
         [](T& t) { EXPECT_EQ(t.player->get<WeaponCom>(), &t.bundle(TemplateType::of<Rifle>()).weapon); },
         "WeaponCollected"},
        {"shotgun: equipped", TemplateType::of<ShotgunCollectableTemplate>(), [](T&) {},
         [](T& t) { EXPECT_EQ(t.player->get<WeaponCom>(), &t.bundle(TemplateType::of<Shotgun>()).weapon); },
         "WeaponCollected"},
        {"pistol while holding the rifle: equipped, with a full magazine", TemplateType::of<PistolCollectableTemplate>(),
         [](T& t) {
             t.bundle(TemplateType::of<Rifle>()).equip();
             t.bundle(TemplateType::of<Pistol>()).ammo.remaining = 2;
         },
         [](T& t) {
             EXPECT_EQ(t.player->get<WeaponCom>(), &t.bundle(TemplateType::of<Pistol>()).weapon);
             EXPECT_EQ(t.player->get<AmmoCom>()->remaining, 8);
         },
         "WeaponCollected"},
    };
    const std::vector<const char*> sounds = {"CollectableCollected", "Money", "WeaponCollected"};
    for (const GiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collecting t;
        c.before(t);
        t.lay(c.pickup);
        PickupBattle::hush();
        t.pickups.battle.step();
        EXPECT_EQ(BattleServices::pickups, 1);
        EXPECT_TRUE(t.pickups.pickups().empty());  // collected and gone
        c.check(t);
        for (const char* sound : sounds)
            EXPECT_EQ(PickupBattle::playing(sound), c.sound && std::string(c.sound) == sound ? 1 : 0) << sound;
        EXPECT_EQ(PickupBattle::playing("CollectableFailed"), 0);
    }
}

// A second power-up of a kind takes the place of the first: one component, its time back at 8 s.
TEST(CollectableSystem, ASecondPowerUpOfAKindStartsAgain) {
    Collecting t;
    t.lay(TemplateType::of<SpeedCollectableTemplate>());
    t.lay(TemplateType::of<TurboCollectableTemplate>());
    t.pickups.battle.step();
    t.player->get<SpeedPowerupCom>()->ttl = 5;
    t.player->get<TurboPowerupCom>()->ttl = 5;
    int swaps = 0;
    t.player->componentRemoved.add([&swaps](Entity*, ClassKey) { ++swaps; });
    t.lay(TemplateType::of<SpeedCollectableTemplate>());
    t.lay(TemplateType::of<TurboCollectableTemplate>());
    t.pickups.battle.step();
    EXPECT_EQ(swaps, 2);  // each old one taken off before the new one went on
    EXPECT_EQ(t.player->get<SpeedPowerupCom>()->ttl, 8);
    EXPECT_EQ(t.player->get<SpeedPowerupCom>()->increase, 1.5);
    EXPECT_EQ(t.player->get<TurboPowerupCom>()->ttl, 8);
    EXPECT_EQ(BattleServices::pickups, 4);
}

// Enemies, projectiles, gibs and other pickups pass over a pickup without setting it off.
TEST(CollectableSystem, OnlyTheSurvivorSetsAPickupOff) {
    Collecting t;
    Entity* health = t.lay(TemplateType::of<HealthCollectableTemplate>(), 200, 200);
    Entity* money = t.lay(TemplateType::of<MoneyCollectableTemplate>(), 205, 200);
    ProjectileData still;
    still.x = 200;
    still.y = 200;
    still.direction.x = 1;
    t.pickups.battle.factories().createProjectile(TemplateType::of<Bullet>(), still);
    // A body of the pool is free until it is in the world: each is put in before the next is taken.
    auto placed = [&t](platform::PhysicsBody* body) {
        body->setPosition(200, 200);
        t.pickups.battle.physics().addBody(*body);
        return body;
    };
    platform::PhysicsBody* enemy = placed(BodyPool::createBody(16, {2, -1, 2, -1}, &ActorConstants::BODY_CB_ENEMIES,
                                                               false, platform::BodyType::Dynamic));
    platform::PhysicsBody* gib =
        placed(BodyPool::createBody(4, {-1, -1, -1, -1}, nullptr, false, platform::BodyType::Dynamic));
    t.pickups.battle.step(5);
    EXPECT_EQ(BattleServices::pickups, 0);
    EXPECT_FALSE(health->get<CollectableCom>()->wasCollected);
    EXPECT_FALSE(money->get<CollectableCom>()->wasCollected);
    EXPECT_EQ(t.pickups.pickups().size(), 2u);
    t.pickups.battle.physics().removeBody(*enemy);
    t.pickups.battle.physics().removeBody(*gib);
}

// A contact whose pickup or survivor has no entity (its body left earlier in the same step) is counted
// and changes nothing else.
TEST(CollectableSystem, AContactWithoutItsEntitiesIsOnlyCounted) {
    Collecting t;
    platform::PhysicsBody* stray = BodyPool::createBody(25, {8, -15, 8, -15}, &ActorConstants::BODY_CB_COLLECTABLES,
                                                        true, platform::BodyType::Dynamic);
    stray->setPosition(480, 320);
    stray->setUserData(nullptr);
    t.pickups.battle.physics().addBody(*stray);
    t.player->get<HealthCom>()->current = 1;
    PickupBattle::hush();
    t.pickups.battle.step();
    EXPECT_EQ(BattleServices::pickups, 1);
    EXPECT_EQ(t.player->get<HealthCom>()->current, 1);
    EXPECT_EQ(PickupBattle::playing("CollectableCollected"), 0);
    t.pickups.battle.physics().removeBody(*stray);

    platform::PhysicsBody* ghost =
        BodyPool::createBody(8, {1, -1, 1, -1}, &ActorConstants::BODY_CB_PLAYERS, false, platform::BodyType::Dynamic);
    ghost->setPosition(100, 100);
    ghost->setUserData(nullptr);
    t.pickups.battle.physics().addBody(*ghost);
    Entity* pickup = t.lay(TemplateType::of<TurboCollectableTemplate>(), 100, 100);
    t.pickups.battle.step();
    EXPECT_EQ(BattleServices::pickups, 2);
    EXPECT_FALSE(pickup->get<CollectableCom>()->wasCollected);
    EXPECT_EQ(t.pickups.lastPickup(), pickup);
    t.pickups.battle.physics().removeBody(*ghost);
}

// A pickup left alone goes when its 8 s are over, with "CollectableFailed".
TEST(CollectableSystem, AMissedPickupGoesAfter8SecondsWithItsSound) {
    Collecting t;
    t.lay(TemplateType::of<NukeCollectableTemplate>(), 100, 100);
    t.pickups.battle.step(79, 100);  // 7.9 s
    EXPECT_EQ(t.pickups.pickups().size(), 1u);
    PickupBattle::hush();
    t.pickups.battle.step(2, 100);
    EXPECT_TRUE(t.pickups.pickups().empty());
    EXPECT_EQ(PickupBattle::playing("CollectableFailed"), 1);
    EXPECT_EQ(BattleServices::pickups, 0);
}

// Pausing, resuming, a wave's end and the next wave's start all change the actor space's activity; each
// change clears every pickup, each with its "CollectableFailed".
TEST(CollectableSystem, EveryActivityChangeClearsThePickups) {
    Collecting t;
    for (double x : {100.0, 300.0, 700.0})
        t.lay(TemplateType::of<RifleCollectableTemplate>(), x, 100);
    PickupBattle::hush();
    t.pickups.battle.space().setActive(false);
    EXPECT_TRUE(t.pickups.pickups().empty());
    EXPECT_EQ(PickupBattle::playing("CollectableFailed"), 3);

    t.lay(TemplateType::of<MoneyCollectableTemplate>(), 100, 100);
    t.lay(TemplateType::of<SpeedCollectableTemplate>(), 200, 100);
    PickupBattle::hush();
    t.pickups.battle.space().setActive(false);  // no change: nothing happens
    EXPECT_EQ(t.pickups.pickups().size(), 2u);
    t.pickups.battle.space().setActive(true);
    EXPECT_TRUE(t.pickups.pickups().empty());
    EXPECT_EQ(PickupBattle::playing("CollectableFailed"), 2);
    EXPECT_EQ(BattleServices::pickups, 0);
    EXPECT_EQ(t.player->get<HealthCom>()->current, 3);
}

// The battle going takes its pickups along as missed, and the system lets go of the space's signal and
// the physics world.
TEST(CollectableSystem, WhenTheBattleGoesItsPickupsAreMissed) {
    Collecting t;
    t.lay(TemplateType::of<HealthCollectableTemplate>(), 100, 100);
    t.lay(TemplateType::of<HealthCollectableTemplate>(), 200, 100);
    PickupBattle::hush();
    t.pickups.battle.space().dispose();
    EXPECT_EQ(PickupBattle::playing("CollectableFailed"), 2);
    t.pickups.battle.space().setActive(true);
    t.pickups.battle.space().setActive(false);
}

}  // namespace
