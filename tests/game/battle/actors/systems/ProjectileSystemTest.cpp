// Projectiles in the company they fly in: bodies in the physics world, the sensor listener of the
// projectile system inside the physics step, the battle's message buffer handing out one message a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetsSound.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/systems/ProjectileSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/projectiles/Buck.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BattleTestActors.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/sound/SoundManager.h"

namespace {

// Enemies and projectiles with their bodies in the world, the projectile system and a log of the damage
// messages handed out.
struct Range {

    // A shot of the record at (x, y) flying right, as the shooting system makes it.
    Entity* fire(const ProjectileData& shot, double x, double y) {
        // Works on a copy, so the caller's record keeps its own position and can be changed or
        // fired again.
        ProjectileData placed = shot;
        placed.x = x;
        placed.y = y;
        battle.factories().createProjectile(
            shot.name == "buck" ? TemplateType::of<Buck>() : TemplateType::of<Bullet>(), placed);
        // The new projectile is found as the tail of the entity list, so nothing else may be added
        // between creating it and this read.
        return battle.engine().entityList.tail;
    }
    static ProjectileData record(int damage, bool critical, int penetrationLimit, std::string name = "bullet") {
        ProjectileData shot;
        shot.name = std::move(name);
        shot.damage = damage;
        shot.isCritical = critical;
        shot.penetrationLimit = penetrationLimit;
        shot.force = 500;
        shot.direction = Point2D(1, 0);
        return shot;
    }
    // An entity that has left the engine has a null space; the tests go on reading the pointer
    // after that to see whether a shot has ended.
    static bool gone(const Entity& projectile) { return !projectile.space; }
    static platform::PhysicsBody& body(const Entity& entity) { return *entity.get<BodyCom>()->instance; }

    ActorEngineFixture battle;
    // A reference member whose initialiser does the work: members are built in declaration order,
    // so the systems start after battle exists and before enemies and damage are built. Moving
    // this line changes that order.
    ActorEngineFixture& started = battle.startWith(BodiesInTheWorld::before<ProjectileSystem>());  // before the log
    TestEnemies enemies{battle};
    MessageLog<EnemyDamagedMessage> damage{battle.messages()};
};

class ProjectileSystemTest : public ::testing::Test, protected Range {};

TEST(ProjectileSystem, APenetrationLimitEndsTheProjectileAfterThatManyEnemies) {
    struct Case {
        int limit;
        std::size_t hits;
    };
    // 0 and 1 both end a projectile at its first hit.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.limit);
        // A new range for each limit, so the log and the world start empty and hits from one case
        // cannot count in the next.
        Range range;
        std::vector<Entity*> row;
        // Enemies stand at x = 100, 200, 300 and 400. That is one more than the largest limit, so
        // a projectile that outlived its limit would add a hit and break the count.
        for (int i = 0; i < 4; ++i)
            row.push_back(range.enemies.add(100 + 100 * i, 100, 50));

        Entity* projectile = range.fire(Range::record(8, false, c.limit), 100, 100);
        std::size_t flewOver = 0;
        // The shot is placed on one enemy after another until it ends; with limit 2 it visits x =
        // 100 and then 200. Asking gone first keeps a removed projectile's body from being moved.
        while (!Range::gone(*projectile) && flewOver < row.size()) {
            Range::body(*projectile).setPosition(100 + 100 * static_cast<double>(flewOver++), 100);
            range.battle.step(2);
        }
        // Messages come out one a frame, so these extra frames let any still waiting reach the log
        // before it is counted.
        range.battle.step(4);
        EXPECT_TRUE(Range::gone(*projectile));
        // Must stop the test on a mismatch, as the loop below indexes the log up to c.hits.
        ASSERT_EQ(range.damage.handed.size(), c.hits);
        for (std::size_t i = 0; i < c.hits; ++i)
            EXPECT_EQ(range.damage.handed[i].enemy, row[i]);
    }
}

TEST_F(ProjectileSystemTest, AProjectileDamagesAnEnemyOnceHoweverOftenItTouchesIt) {
    Entity* zombie = enemies.add(200, 200, 50);
    Entity* projectile = fire(record(8, false, 5), 200, 200);
    // Each step runs before the move, so the shot rests at 200, 300, 200, 300 and, in the steps
    // after the loop, 200 again: three stays on the enemy. The limit of 5 leaves room for repeated
    // hits, which would show in the log and in penetrationCount.
    for (double x : {300.0, 200.0, 300.0, 200.0}) {
        battle.step(2);
        body(*projectile).setPosition(x, 200);
    }
    battle.step(4);
    EXPECT_FALSE(gone(*projectile));
    ASSERT_EQ(damage.handed.size(), 1u);
    EXPECT_EQ(damage.handed[0].enemy, zombie);
    EXPECT_EQ(projectile->get<ProjectileCom>()->penetrationCount, 1);
}

TEST_F(ProjectileSystemTest, APelletOnTwoEnemiesInOneStepDamagesOnlyTheFirst) {
    Entity* left = enemies.add(100, 100, 50);
    Entity* right = enemies.add(120, 100, 50);
    // Fired midway between the two enemies to touch both in one step, with limit 0 so that the
    // first hit ends it.
    Entity* pellet = fire(record(4, false, 0, "buck"), 110, 100);
    battle.step(5);
    EXPECT_TRUE(gone(*pellet));
    ASSERT_EQ(damage.handed.size(), 1u);
    // Which contact is reported first is left open, so either enemy will do.
    EXPECT_TRUE(damage.handed[0].enemy == left || damage.handed[0].enemy == right);
}

TEST_F(ProjectileSystemTest, EachHitCarriesItsOwnShotAndReachesTheEnemyOneFrameAfterAnother) {
    Entity* brute = enemies.add(300, 300, 50);
    // The muzzle's record is rewritten for every shot; each projectile keeps the values of its own.
    ProjectileData muzzle = record(2, false, 0);
    Entity* first = fire(muzzle, 296, 300);
    muzzle.damage = 4;
    muzzle.isCritical = true;
    muzzle.name = "buck";
    Entity* second = fire(muzzle, 304, 302);
    // Different velocities, one along each axis, let the messages show whose motion they carry.
    body(*first).setVelocity(500, 0);
    body(*second).setVelocity(0, -250);

    battle.step();
    EXPECT_EQ(damage.handed.size(), 1u) << "one message a frame";
    battle.step();
    ASSERT_EQ(damage.handed.size(), 2u);
    EXPECT_TRUE(gone(*first));
    EXPECT_TRUE(gone(*second));

    // The two messages are told apart by damage, 2 for the first shot, so the test does not depend
    // on their order.
    const EnemyDamagedMessage& a = damage.handed[0].damage == 2 ? damage.handed[0] : damage.handed[1];
    const EnemyDamagedMessage& b = damage.handed[0].damage == 2 ? damage.handed[1] : damage.handed[0];
    EXPECT_EQ(a.enemy, brute);
    EXPECT_FALSE(a.critical);
    EXPECT_EQ(a.projectileType, "bullet");
    EXPECT_NEAR(a.x, 296, 1e-3);
    EXPECT_NEAR(a.y, 300, 1e-3);
    // Looser than the 500 set above, so that the exact speed at the hit does not matter.
    EXPECT_GT(a.dx, 400);
    EXPECT_NEAR(a.dy, 0, 1e-3);
    EXPECT_EQ(b.enemy, brute);
    EXPECT_EQ(b.damage, 4);
    EXPECT_TRUE(b.critical);
    EXPECT_EQ(b.projectileType, "buck");
    EXPECT_NEAR(b.x, 304, 1e-3);
    EXPECT_NEAR(b.y, 302, 1e-3);
    EXPECT_NEAR(b.dx, 0, 1e-3);
    EXPECT_LT(b.dy, -200);
}

TEST_F(ProjectileSystemTest, ImpactSoundsTakeTurnsStartingWithTheFirst) {
    platform::SoundManager& sound = battle.world().sound();
    const char* expected[] = {AssetsSound::IMPACTFLESH0, AssetsSound::IMPACTFLESH1, AssetsSound::IMPACTFLESH0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Silences the earlier rounds, so that isPlaying tells only of this round's hit.
        sound.stopAll();
        enemies.add(100 + 100 * i, 400, 50);
        fire(record(8, false, 0), 100 + 100 * i, 400);
        battle.step();
        EXPECT_TRUE(sound.isPlaying(expected[i]));
        // The index picks the other of the two sounds: 1, 0, 1 for i = 0, 1, 2.
        EXPECT_FALSE(sound.isPlaying(expected[(i + 1) % 2]));
    }
}

TEST_F(ProjectileSystemTest, AProjectileOutsideTheLevelGoesAndOneOnItsEdgeStays) {
    struct Case {
        double x, y;
        bool goes;
    };
    // Pairs on either side of each edge: x = 0 and 960 stay while half a unit further out goes.
    // The far y edge is tried at 639.9 and 640.5, and the last shot is outside on both axes.
    const Case cases[] = {{0, 320, false},      {-0.5, 320, true}, {960, 320, false},  {960.5, 320, true},
                          {480, 0, false},      {480, -0.5, true}, {480, 639.9, false}, {480, 640.5, true},
                          {-200, -200, true}};
    std::vector<Entity*> shots;
    for (const Case& c : cases)
        shots.push_back(fire(record(8, false, 0), c.x, c.y));
    // One frame only, because the shots fly right and the one starting at x = 960 would soon leave
    // by itself.
    battle.step();
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].x << ", " << cases[i].y);
        EXPECT_EQ(gone(*shots[i]), cases[i].goes);
    }
}

}  // namespace
