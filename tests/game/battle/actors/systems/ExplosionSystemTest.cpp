// Explosions in the actor engine: the damage they queue for the enemies and the survivor around them when
// they join the engine, with the falloff towards the rim and the survivor's safe zone near the centre.
#include <gtest/gtest.h>

#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/systems/ExplosionSystem.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BattleTestActors.h"

namespace {

// One explosion's settings as the tests hand them to TestExplosions::add. A damage of 0 leaves
// that side out altogether: a burst without enemy damage sends the enemies no message, and the
// nuke's player damage of 0 spares the survivor.
struct Blast {
    double enemyDamage;
    double playerDamage;
    int index;
};
// The nuke and the exploder's burst.
constexpr Blast NUKE{100, 0, ExplosionCom::RADIUS_INDEX_HUGE};
constexpr Blast BURST{15, 1, ExplosionCom::RADIUS_INDEX_BIG};

// Members are built in the order they are declared, and the tests depend on it: the engine first,
// then the system, then the logs that listen to the engine's messages. Moving a log above the
// system's start would change who reads the buffer first.
struct Field {

    void explode(const Blast& blast, double x, double y) {
        TestExplosions::add(battle, x, y, blast.enemyDamage, blast.playerDamage, blast.index);
    }

    ActorEngineFixture battle;
    // Declared for its initialiser, which starts the system at this point in the construction,
    // between the engine and the logs.
    ActorEngineFixture& started = battle.start<ExplosionSystem>();  // before the logs join its buffer
    TestEnemies enemies{battle};
    MessageLog<EnemyDamagedMessage> enemyDamage{battle.messages()};
    MessageLog<PlayerDamagedMessage> playerDamage{battle.messages()};
};

// Each zombie stands straight to the right of the centre, so the offset in x is its exact
// distance. The expected damage is the blast's damage times sin(1 - (distance / radius)²), rounded
// up.
TEST(ExplosionSystem, EnemiesTakeLessDamageTowardsTheRimAndNoneBeyondIt) {
    struct Case {
        Blast blast;
        double distance;
        int damage;  // -1: no message
    };
    // With the nuke's radius of 400, a distance of 200 gives 1 - 0.25 = 0.75 and 100 × sin 0.75 =
    // 68.2, so 69. With the burst's radius of 100, a distance of 60 gives 1 - 0.36 = 0.64 and 15 ×
    // sin 0.64 = 8.96, so 9.
    const Case cases[] = {
        {NUKE, 0, 85},     // ceil(100 × sin 1)
        {NUKE, 200, 69},   // ceil(100 × sin 0.75)
        {NUKE, 400, 0},    // on the rim: a message without damage
        {NUKE, 401, -1},   //
        {BURST, 0, 13},    // ceil(15 × sin 1)
        {BURST, 60, 9},    // ceil(15 × sin 0.64)
        {BURST, 100, 0},   //
        {BURST, 100.5, -1}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blast.enemyDamage << " at " << c.distance);
        Field field;
        Entity* zombie = field.enemies.add(480 + c.distance, 320, 200);
        field.explode(c.blast, 480, 320);
        field.battle.step(3);
        // An empty log and a message with damage 0 are different results: the rim itself still
        // counts as reached, anything past it does not.
        if (c.damage < 0) {
            EXPECT_TRUE(field.enemyDamage.handed.empty());
            continue;
        }
        ASSERT_EQ(field.enemyDamage.handed.size(), 1u);
        const EnemyDamagedMessage& hit = field.enemyDamage.handed[0];
        EXPECT_EQ(hit.enemy, zombie);
        EXPECT_EQ(hit.damage, c.damage);
        // An explosion sends no position, velocity, critical flag or projectile type.
        EXPECT_FALSE(hit.critical);
        EXPECT_EQ(hit.x, 0);
        EXPECT_EQ(hit.y, 0);
        EXPECT_EQ(hit.dx, 0);
        EXPECT_EQ(hit.dy, 0);
        EXPECT_TRUE(hit.projectileType.empty());
    }
}

// Unlike the enemies' damage, the survivor's does not fade: it is the full 1 at distance 39 and
// still 1 on the rim at 100.
TEST(ExplosionSystem, TheSurvivorIsSafeNearTheCentreAndHurtFartherOut) {
    struct Case {
        Blast blast;
        double distance;
        bool hurt;
    };
    // The safe zone of the burst ends between 38 and 39, where the enemies' falloff sine passes
    // 0.75: sin(1 - 0.1444) is about 0.755 and sin(1 - 0.1521) about 0.7499.
    const Case cases[] = {
        {BURST, 0, false},  {BURST, 30, false}, {BURST, 38, false}, {BURST, 39, true},
        {BURST, 60, true},  {BURST, 100, true}, {BURST, 101, false},
        {NUKE, 0, false},   {NUKE, 300, false}, // the nuke spares the survivor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blast.enemyDamage << " at " << c.distance);
        Field field;
        Entity* survivor = field.battle.addPlayer(200 + c.distance, 200);
        field.explode(c.blast, 200, 200);
        field.battle.step(3);
        EXPECT_TRUE(field.enemyDamage.handed.empty()) << "the survivor takes no enemy damage";
        if (!c.hurt) {
            EXPECT_TRUE(field.playerDamage.handed.empty());
            continue;
        }
        ASSERT_EQ(field.playerDamage.handed.size(), 1u);
        EXPECT_EQ(field.playerDamage.handed[0].player, survivor);
        EXPECT_EQ(field.playerDamage.handed[0].damage, 1);
    }
}

TEST(ExplosionSystem, AnExplosionHitsEveryoneInReachOnceWhenItJoins) {
    Field field;
    Entity* survivor = field.battle.addPlayer(500, 300);
    // These stand 20 and 80 from the centre; the messages are expected in the order the enemies
    // were added.
    std::vector<Entity*> inReach = {field.enemies.add(420, 300, 30), field.enemies.add(400, 380, 30)};
    field.enemies.add(290, 300, 30);  // beyond the burst's 100
    // The survivor is exactly 100 away, on the rim, so 2.9 becoming 2 shows both the cut and the
    // missing falloff.
    field.explode({15, 2.9, ExplosionCom::RADIUS_INDEX_BIG}, 400, 300);
    field.battle.step(10);
    ASSERT_EQ(field.enemyDamage.handed.size(), 2u);
    EXPECT_EQ(field.enemyDamage.handed[0].enemy, inReach[0]);
    EXPECT_EQ(field.enemyDamage.handed[1].enemy, inReach[1]);
    ASSERT_EQ(field.playerDamage.handed.size(), 1u);
    EXPECT_EQ(field.playerDamage.handed[0].player, survivor);
    EXPECT_EQ(field.playerDamage.handed[0].damage, 2) << "the player damage cut to a whole number";

    // The picture stays; the damage is not done again.
    field.battle.step(30);
    EXPECT_EQ(field.enemyDamage.handed.size(), 2u);
    EXPECT_EQ(field.playerDamage.handed.size(), 1u);
}

// The zombie is only 10 from the centre, well inside any reach tested here, so the empty log comes
// from the damage of 0. No survivor is present, so the player log stays empty too.
TEST(ExplosionSystem, AnExplosionWithoutEnemyDamageSparesTheEnemies) {
    Field field;
    field.enemies.add(410, 300, 30);
    field.explode({0, 1, ExplosionCom::RADIUS_INDEX_NORMAL}, 400, 300);
    field.battle.step(3);
    EXPECT_TRUE(field.enemyDamage.handed.empty());
    EXPECT_TRUE(field.playerDamage.handed.empty());
}

}  // namespace
