// The pickup spawner: which pickup a draw chooses for the survivor's state and how the choice is passed
// on, the order of its random draws and where the pickup goes, its intervals from wave to wave, and when
// its clock runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/CollectableSpawnerCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/systems/PickupBattle.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "platform/physics/PhysicsBody.h"

namespace {

// What a pickup gives, in a word: "health", "nuke", "speed", "turbo", "money" or the weapon's name.
std::string gift(const Entity& pickup) {
    const CollectableCom& c = *pickup.get<CollectableCom>();
    if (c.weaponType.isValid())
        return c.weaponType.name();
    return c.health ? "health" : c.nuke ? "nuke" : c.speed ? "speed" : c.turbo ? "turbo" : c.money ? "money" : "?";
}

// A wave running, a survivor of 3 health points holding `weapon`, hurt or not.
Entity* survivor(PickupBattle& pickups, bool hurt, TemplateType weapon, double x = 480, double y = 320) {
    pickups.waves.nextWave();
    Entity* player = pickups.battle.addPlayer(x, y);
    HealthCom::init(player->get<HealthCom>(), 3);
    if (hurt)
        player->get<HealthCom>()->current = 2;
    pickups.battle.weapons().getWeapon(weapon)->equip();
    return player;
}

// The spawner's next update places a pickup, its draws starting with the entry before table index
// `drawAt` (the interval), then the one at drawAt (the choice).
void spawnNextFrameDrawingAt(PickupBattle& pickups, int drawAt) {
    CollectableSpawnerCom& spawner = *pickups.spawner();
    spawner.elapsed = spawner.currentInterval;
    Random::setCursor(drawAt - 2);
    pickups.battle.step();
}

struct ChoiceCase {
    const char* name;
    int drawAt;  // index of the choice's draw in the random table
    bool hurt;
    TemplateType weapon;
    const char* expected;
    int tosses;  // coin tosses of the money rule drawn between the choice and the angle
};

// The table's buckets of the choice's draw (times the total 1.65): health up to 0.15, pistol 0.16 to
// 0.21, shotgun 0.22 to 0.39, rifle 0.40 to 0.57, nuke 0.58 to 0.66, speed 0.67 to 0.72, turbo 0.73 to
// 0.81, money from 0.82.
const std::vector<ChoiceCase>& CHOICES() {
    const TemplateType pistol = TemplateType::of<Pistol>();
    const TemplateType rifle = TemplateType::of<Rifle>();
    const TemplateType shotgun = TemplateType::of<Shotgun>();
    static const std::vector<ChoiceCase> cases = {
        {"health, hurt", 49, true, pistol, "health", 0},                        // 0.12
        {"health at full health: on to the pistol, held: shotgun", 49, false, pistol, "Shotgun", 0},
        {"health at full health: on to the pistol", 49, false, rifle, "Pistol", 0},
        {"pistol, held: shotgun", 87, false, pistol, "Shotgun", 0},  // 0.16
        {"pistol", 87, true, shotgun, "Pistol", 0},
        {"shotgun, held: rifle", 2, false, shotgun, "Rifle", 0},  // 0.22
        {"shotgun", 2, false, pistol, "Shotgun", 0},
        {"rifle, held: nuke", 26, true, rifle, "nuke", 0},  // 0.41
        {"rifle", 26, false, pistol, "Rifle", 0},
        {"nuke", 1, true, pistol, "nuke", 0},     // 0.58
        {"speed", 13, false, rifle, "speed", 0},  // 0.69
        {"turbo", 35, false, pistol, "turbo", 0},  // 0.75
        {"money, toss 0.36 holds", 89, false, pistol, "money", 1},  // 0.85
        {"money, toss 0.71 fails: from the start, hurt", 21, true, pistol, "health", 1},  // 0.83
        {"money, toss fails: from the start, full, pistol held", 21, false, pistol, "Shotgun", 1},
        {"money, toss fails: from the start, full, shotgun held", 21, false, shotgun, "Pistol", 1},
    };
    return cases;
}

// Each pickup is the one first asked with a chance of its weight; a rule that fails passes the choice
// on in table order, from the start after the money pickup. Draws per pickup: the interval, the choice,
// one per money rule asked, the angle; the pickup lies 150 units from the survivor at that angle.
TEST(CollectableSpawnerSystem, ChoosesByTheDrawAndPassesOnWhatTheSurvivorNeedsNot) {
    for (const ChoiceCase& c : CHOICES()) {
        SCOPED_TRACE(c.name);
        PickupBattle pickups;
        survivor(pickups, c.hurt, c.weapon);
        PickupBattle::hush();
        spawnNextFrameDrawingAt(pickups, c.drawAt);

        const std::vector<Entity*> placed = pickups.pickups();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(gift(*placed[0]), c.expected);
        const int angleAt = c.drawAt + 1 + c.tosses;
        EXPECT_EQ(Random::cursor(), angleAt);
        EXPECT_EQ(pickups.spawner()->elapsed, 0);
        EXPECT_EQ(pickups.spawner()->currentInterval, std::floor(Random::entry(c.drawAt - 1) * 11) + 5);
        const double angle = Random::entry(angleAt) * Angle::TWO_PI;
        const platform::PhysicsBody& body = *placed[0]->get<BodyCom>()->instance;
        EXPECT_NEAR(body.x(), 480 + std::cos(angle) * 150, 1e-3);
        EXPECT_NEAR(body.y(), 320 + std::sin(angle) * 150, 1e-3);
        EXPECT_EQ(PickupBattle::playing("CollectableSpawned"), 1);
    }
}

// Near the left edge, a spot 150 units to the left lies outside the level: the pickup is placed there,
// and its bounds component has the clamp pull it onto the edge.
TEST(CollectableSpawnerSystem, ASpotOutsideTheLevelIsLeftToTheBoundsClamp) {
    PickupBattle pickups;
    survivor(pickups, false, TemplateType::of<Pistol>(), 20, 20);
    spawnNextFrameDrawingAt(pickups, 35);  // turbo, then the angle 0.5 of a turn
    Entity* pickup = pickups.lastPickup();
    ASSERT_NE(pickup, nullptr);
    EXPECT_NEAR(pickup->get<BodyCom>()->instance->x(), -130, 1e-3);
    EXPECT_TRUE(pickup->has<KeepWithinBoundsCom>());
}

// A new battle's spawner waits the whole first interval of 15 s into wave 1.
TEST(CollectableSpawnerSystem, TheFirstPickupComes15SecondsIntoWave1) {
    PickupBattle pickups;
    pickups.battle.step(30);  // before the wave: nothing counts
    survivor(pickups, false, TemplateType::of<Pistol>());
    EXPECT_EQ(pickups.spawner()->currentInterval, 15);
    pickups.battle.step(937);  // 14.992 s
    EXPECT_TRUE(pickups.pickups().empty());
    pickups.battle.step();  // 15.008 s
    EXPECT_EQ(pickups.pickups().size(), 1u);
}

// Between waves (the director no longer spawning enemies) and without a survivor the clock stands still;
// what it counted carries over into the next wave.
TEST(CollectableSpawnerSystem, TheClockRunsOnlyInAWaveWithASurvivor) {
    PickupBattle pickups;
    pickups.waves.nextWave();
    pickups.battle.step(625);  // 10 s of wave 1 without a survivor
    EXPECT_EQ(pickups.spawner()->elapsed, 0);

    pickups.battle.addPlayer();
    pickups.battle.step(625);  // 10 s with one
    EXPECT_NEAR(pickups.spawner()->elapsed, 10, 1e-9);
    pickups.waves.data().isSpawningEnemies = false;  // the wave is over
    pickups.battle.step(1250);
    EXPECT_NEAR(pickups.spawner()->elapsed, 10, 1e-9);
    EXPECT_TRUE(pickups.pickups().empty());

    pickups.waves.nextWave();
    pickups.battle.step(312);  // 14.992 s counted
    EXPECT_TRUE(pickups.pickups().empty());
    pickups.battle.step();
    EXPECT_EQ(pickups.pickups().size(), 1u);
}

// Every wave starts with an interval of maxSpawnTime; from wave 10 of 20 it is halved and maxSpawnTime
// becomes 7.5 for good, so later intervals are drawn from 5 to 8 s.
TEST(CollectableSpawnerSystem, IntervalsShortenFromTheBattlesHalf) {
    PickupBattle pickups;
    const CollectableSpawnerCom& spawner = *pickups.spawner();
    EXPECT_GE(spawner.currentInterval, 5);  // drawn when the spawner was added
    EXPECT_LE(spawner.currentInterval, 15);
    for (int wave = 1; wave <= 20; ++wave) {
        pickups.waves.nextWave();
        SCOPED_TRACE(wave);
        EXPECT_EQ(spawner.currentInterval, wave < 10 ? 15 : wave == 10 ? 7.5 : 3.75);
        EXPECT_EQ(spawner.maxSpawnTime, wave < 10 ? 15 : 7.5);
        EXPECT_EQ(spawner.minSpawnTime, 5);
    }
    pickups.battle.addPlayer();
    for (int drawAt = 2; drawAt < 100; drawAt += 7) {
        spawnNextFrameDrawingAt(pickups, drawAt);
        EXPECT_GE(spawner.currentInterval, 5);
        EXPECT_LE(spawner.currentInterval, 8);
    }
}

}  // namespace
