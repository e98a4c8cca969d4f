/*
 * Runs small physics worlds step by step and checks how bodies, filters, drag and sensor listeners
 * behave together. Bodies are configured, added to a world and stepped; overlaps then push solid
 * bodies apart, or reach a listener whose two callback types match a sensor pair. Listeners run
 * inside the step, so several tests remove, add, move or resize bodies from a callback and check
 * the outcome of that step and the next. The fixture supplies a world with drag and owns its
 * bodies, while the pooling, mass and lifetime tests build their own.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using platform::BodyType;
using platform::PhysicsBody;
using platform::PhysicsCallbackType;
using platform::PhysicsWorld;
using platform::SensorBeginListener;
using platform::ShapeFilter;

namespace {

// The filters the battle's actors use.
const ShapeFilter PLAYER{1, ShapeFilter::ALL_BITS, 1, ShapeFilter::ALL_BITS};
const ShapeFilter ENEMY{2, -1, 2, -1};
// The first mask, -3, clears only bit 2, the group of enemies and spawners. The enemy's own mask
// accepts group 2, yet the pair is expected to ignore each other, so both sides have to accept for
// a pair to interact.
const ShapeFilter SPAWNER{2, -3, 2, -1};
// -14 is every bit except 1, 4 and 8, which shuts out the player, other projectiles and pickups.
const ShapeFilter PROJECTILE{4, -14, 4, -14};
// -15 is every bit except 2, 4 and 8, so of the single-bit groups here only the player's passes.
const ShapeFilter PICKUP{8, -15, 8, -15};
// Being in every group, a gib still shares a bit with the narrow masks: the pickup's -15 keeps the
// bits from 16 up, so even that pair interacts.
const ShapeFilter GIB{-1, -1, -1, -1};

constexpr double FRAME = 1.0 / 60.0;

// Equality with PLAYER covers both group and mask pairs, since PLAYER spells out 1 and ALL_BITS
// twice.
TEST(ShapeFilterTest, LeftOutGroupIsOneAndLeftOutMaskIsAllBits) {
    const ShapeFilter defaults;
    EXPECT_EQ(defaults, PLAYER);
}

struct PairCase {
    const char* name;
    ShapeFilter a;
    bool aSensor;
    ShapeFilter b;
    bool bSensor;
    bool interacts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class ActorPairTest : public ::testing::TestWithParam<PairCase> {};

// Checked in a real world: two overlapping bodies either push apart (solid), fire a sensor listener
// (sensor) or ignore each other.
TEST_P(ActorPairTest, InteractsAsTheActorsFiltersSay) {
    const PairCase c = GetParam();
    // The order in which two bodies meet must not change the answer, so the solid rule is asked
    // both ways round, for sensor cases too.
    const bool symmetric =
        ShapeFilter::solidPairInteracts(c.a, c.b) == ShapeFilter::solidPairInteracts(c.b, c.a);
    EXPECT_TRUE(symmetric);

    PhysicsWorld world;
    PhysicsCallbackType tagA;
    PhysicsCallbackType tagB;
    PhysicsBody a(8);
    PhysicsBody b(8);
    a.setFilter(c.a);
    a.setSensor(c.aSensor);
    a.addCallbackType(tagA);
    b.setFilter(c.b);
    b.setSensor(c.bSensor);
    b.addCallbackType(tagB);
    a.setPosition(100, 100);
    // The centres start 6 apart while the radii add up to 16, so the bodies overlap from the first
    // step.
    b.setPosition(106, 100);
    int began = 0;
    // Tagging both bodies lets the listener match this pair. A solid pair must leave the count at
    // 0 even though its tags match.
    SensorBeginListener listener(tagA, tagB, [&](PhysicsBody&, PhysicsBody&) { ++began; });
    world.addSensorBeginListener(listener);
    world.addBody(a);
    world.addBody(b);
    for (int i = 0; i < 10; ++i) {
        world.step(FRAME, 2, 2);
    }
    const bool sensorPair = c.aSensor || c.bSensor;
    // A distance above 10 means the 6-unit gap has grown by more than 4, well beyond rounding
    // noise but short of the full 16 that separates them.
    const bool pushedApart = std::abs(b.x() - a.x()) > 10;
    if (sensorPair) {
        // The overlap lasts for all ten steps, yet an interacting pair is expected to count 1: the
        // listener hears the beginning of an overlap, not its continuation.
        EXPECT_EQ(began, c.interacts ? 1 : 0) << c.name;
        EXPECT_FALSE(pushedApart) << c.name;
    } else {
        EXPECT_EQ(began, 0) << c.name;
        EXPECT_EQ(pushedApart, c.interacts) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actors, ActorPairTest,
    ::testing::Values(PairCase{"player-enemy", PLAYER, false, ENEMY, false, true},
                      PairCase{"enemy-enemy", ENEMY, false, ENEMY, false, true},
                      PairCase{"player-spawner", PLAYER, false, SPAWNER, false, true},
                      PairCase{"enemy-spawner", ENEMY, false, SPAWNER, false, false},
                      PairCase{"gib-enemy", GIB, false, ENEMY, false, true},
                      PairCase{"gib-spawner", GIB, false, SPAWNER, false, true},
                      PairCase{"gib-player", GIB, false, PLAYER, false, true},
                      PairCase{"gib-gib", GIB, false, GIB, false, true},
                      PairCase{"projectile-enemy", PROJECTILE, true, ENEMY, false, true},
                      PairCase{"projectile-spawner", PROJECTILE, true, SPAWNER, false, true},
                      PairCase{"projectile-player", PROJECTILE, true, PLAYER, false, false},
                      PairCase{"projectile-gib", PROJECTILE, true, GIB, false, true},
                      PairCase{"pickup-player", PICKUP, true, PLAYER, false, true},
                      PairCase{"pickup-enemy", PICKUP, true, ENEMY, false, false},
                      PairCase{"pickup-gib", PICKUP, true, GIB, false, true},
                      PairCase{"pickup-pickup", PICKUP, true, PICKUP, true, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "player-enemy" becomes "player_enemy".
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == '-') {
                ch = '_';
            }
        }
        return name;
    });

// Asks the sensor rule directly, without a world, for two pairs absent from the table above. The
// projectile's mask clears both 4 and 8.
TEST(PhysicsFilterTest, ProjectilesNeverMeetProjectilesOrPickups) {
    EXPECT_FALSE(ShapeFilter::sensorPairInteracts(PROJECTILE, PROJECTILE));
    EXPECT_FALSE(ShapeFilter::sensorPairInteracts(PROJECTILE, PICKUP));
}

// The battle's world: drag 2 and 1.6, stepped with 2 and 2 iterations.
class BattleWorldTest : public ::testing::Test {
protected:
    BattleWorldTest() {
        world.setLinearDrag(2);
        world.setAngularDrag(1.6);
    }

    // Builds a body completely before adding it to the world, so the first step already sees its
    // filter, sensor flag and position. A null callback type leaves the body untagged, which keeps
    // it unheard by listeners. The returned reference stays valid when the vector grows, because
    // the vector holds pointers.
    PhysicsBody& make(double radius, const ShapeFilter& filter, BodyType type, bool sensor,
                      const PhysicsCallbackType* cb, double x, double y) {
        bodies.push_back(std::make_unique<PhysicsBody>(radius, type));
        PhysicsBody& body = *bodies.back();
        body.setFilter(filter);
        body.setSensor(sensor);
        if (cb != nullptr) {
            body.addCallbackType(*cb);
        }
        body.setPosition(x, y);
        world.addBody(body);
        return body;
    }

    // Rounds to whole frames so that floating-point error in the division cannot add a step: 0.5
    // seconds gives 30 steps, 0.2 gives 12 and 0.1 gives 6.
    void run(double seconds) {
        for (int i = 0; i < std::lround(seconds / FRAME); ++i) {
            world.step(FRAME, 2, 2);
        }
    }

    PhysicsCallbackType players;
    PhysicsCallbackType enemies;
    PhysicsCallbackType projectiles;
    PhysicsCallbackType collectables;
    PhysicsWorld world;
    // Declared after the world and therefore destroyed before it, so each body leaves a world that
    // still exists.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
};

TEST_F(BattleWorldTest, GibBouncesOffAnEnemy) {
    PhysicsBody& enemy = make(12, ENEMY, BodyType::Dynamic, false, &enemies, 200, 100);
    PhysicsBody& gib = make(4, GIB, BodyType::Dynamic, false, nullptr, 150, 100);
    gib.setVelocity(400, 0);
    run(0.5);
    EXPECT_LT(gib.velocityX(), 0) << "the gib flies back the way it came";
    // Touching distance is 12 + 4, so the gib should stay left of 184, with half a unit allowed
    // for solver overlap. The enemy can only have moved right, which makes the bound stricter for
    // the gib.
    EXPECT_LT(gib.x(), 200 - 12 - 4 + 0.5);
    EXPECT_GT(enemy.x(), 200) << "and the enemy is pushed";
}

TEST_F(BattleWorldTest, ProjectilePassesThroughEnemiesAndItsSensorFiresOncePerEnemyInsideTheStep) {
    std::vector<PhysicsBody*> enemyBodies;
    for (int i = 0; i < 3; ++i) {
        enemyBodies.push_back(&make(8, ENEMY, BodyType::Dynamic, false, &enemies, 100 + 60 * i, 100));
    }
    PhysicsBody& shot = make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 40, 100);
    shot.setVelocity(500, 0);

    std::map<PhysicsBody*, int> hits;
    // Both flags start true and are and-ed on each call, so one wrong call is remembered. They
    // would also stay true with no calls at all, which the check on the number of hits rules out.
    bool allInsideStep = true;
    bool firstIsTheProjectile = true;
    SensorBeginListener listener(projectiles, enemies, [&](PhysicsBody& first, PhysicsBody& second) {
        allInsideStep = allInsideStep && world.isStepping();
        firstIsTheProjectile = firstIsTheProjectile && &first == &shot;
        ++hits[&second];
    });
    world.addSensorBeginListener(listener);
    // The velocity system sets the projectile's velocity before every step.
    for (int i = 0; i < 48; ++i) {
        // Setting the velocity afresh keeps drag from building up over the 48 steps: each one
        // moves at 500 / (1 + 2/60), about 483.9.
        shot.setVelocity(500, 0);
        world.step(FRAME, 2, 2);
    }

    EXPECT_TRUE(allInsideStep);
    EXPECT_TRUE(firstIsTheProjectile);
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[enemyBodies[i]], 1);
        EXPECT_NEAR(enemyBodies[i]->x(), 100 + 60 * i, 0.01) << "a sensor pushes nothing";
        EXPECT_NEAR(enemyBodies[i]->y(), 100, 0.01);
    }
    // The world's drag acts on it within each step.
    const double perStep = 500 / (1 + FRAME * 2);
    EXPECT_NEAR(shot.velocityX(), perStep, 1e-2);
    // 48 steps last 0.8 seconds, so the shot ends near 40 + 387 = 427, well past the last enemy at
    // 220.
    EXPECT_NEAR(shot.x(), 40 + perStep * 0.8, 1);
}

// Uses the fixture only for its callback types. Each round gets its own world and bodies, so the
// second adding order starts without contacts left from the first. The listener names collectables
// first, so the pickup has to arrive first both times.
TEST_F(BattleWorldTest, ListenerGetsTheBodiesInItsOwnOrderWhicheverWasAddedFirst) {
    for (bool playerFirst : {true, false}) {
        PhysicsWorld fresh;
        PhysicsBody player(8);
        player.setFilter(PLAYER);
        player.addCallbackType(players);
        PhysicsBody pickup(25);
        pickup.setFilter(PICKUP);
        pickup.setSensor(true);
        pickup.addCallbackType(collectables);
        pickup.setPosition(10, 0);
        std::vector<std::pair<PhysicsBody*, PhysicsBody*>> calls;
        SensorBeginListener listener(collectables, players,
                                     [&](PhysicsBody& a, PhysicsBody& b) { calls.emplace_back(&a, &b); });
        fresh.addSensorBeginListener(listener);
        if (playerFirst) {
            fresh.addBody(player);
            fresh.addBody(pickup);
        } else {
            fresh.addBody(pickup);
            fresh.addBody(player);
        }
        fresh.step(FRAME, 2, 2);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, &pickup);
        EXPECT_EQ(calls[0].second, &player);
    }
}

TEST_F(BattleWorldTest, OnlyThePlayerTriggersAPickup) {
    PhysicsBody& pickup = make(25, PICKUP, BodyType::Dynamic, true, &collectables, 300, 300);
    make(8, ENEMY, BodyType::Dynamic, false, &enemies, 310, 300);
    // The gib's filter does interact with the pickup. It goes unheard because it carries no
    // callback type, whereas the enemy and the projectile are stopped by the pickup's mask.
    make(4, GIB, BodyType::Dynamic, false, nullptr, 290, 300);
    make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 300, 310);
    int collected = 0;
    SensorBeginListener listener(collectables, players, [&](PhysicsBody&, PhysicsBody&) { ++collected; });
    world.addSensorBeginListener(listener);
    run(0.2);
    EXPECT_EQ(collected, 0);
    // The player arrives in a world that is already running, 10 units from the pickup's centre and
    // inside its radius of 25, so a new overlap begins.
    make(8, PLAYER, BodyType::Dynamic, false, &players, 300, 290);
    run(0.1);
    EXPECT_EQ(collected, 1);
    EXPECT_NEAR(pickup.x(), 300, 0.5) << "a sensor pickup is not pushed by the player";
}

// The shot is 2 units from both enemies, so two sensor pairs are due in one step. Removing it in
// the first callback has to cancel the second, although that overlap was already there.
TEST_F(BattleWorldTest, BodyRemovedByAListenerTakesPartInNothingMoreThatStep) {
    // Two enemies overlap the projectile at once; the first hit ends the projectile.
    make(8, ENEMY, BodyType::Dynamic, false, &enemies, 100, 100);
    make(8, ENEMY, BodyType::Dynamic, false, &enemies, 100, 104);
    PhysicsBody& shot = make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 100, 102);
    int hits = 0;
    bool outAtOnce = false;
    SensorBeginListener listener(projectiles, enemies, [&](PhysicsBody& projectile, PhysicsBody&) {
        ++hits;
        world.removeBody(projectile);
        // Read while the step is still running, to show that removal is visible at once and not
        // only after the step.
        outAtOnce = !projectile.isInWorld();
    });
    world.addSensorBeginListener(listener);
    world.step(FRAME, 2, 2);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(outAtOnce);
    EXPECT_EQ(world.bodyCount(), 2u);

    // The body is free for reuse at once and behaves as new when put back.
    shot.setPosition(500, 500);
    world.addBody(shot);
    world.step(FRAME, 2, 2);
    // Nothing is near (500, 500), so a count still at 1 shows that the cancelled second hit was
    // not merely postponed.
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(shot.x(), 500, 1e-3);
}

// Player and enemy overlap by 10 units and would normally be pushed apart. The player stays still
// only if the removal in the sensor callback takes effect before that contact is solved.
TEST_F(BattleWorldTest, EnemyRemovedByAListenerPushesNobodyInThatStep) {
    // The player stands in an enemy that a projectile kills in the same step.
    PhysicsBody& player = make(8, PLAYER, BodyType::Dynamic, false, &players, 100, 100);
    PhysicsBody& enemy = make(8, ENEMY, BodyType::Dynamic, false, &enemies, 106, 100);
    make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 110, 100);
    SensorBeginListener listener(projectiles, enemies,
                                 [&](PhysicsBody&, PhysicsBody& hit) { world.removeBody(hit); });
    world.addSensorBeginListener(listener);
    world.step(FRAME, 2, 2);
    EXPECT_FALSE(enemy.isInWorld());
    EXPECT_NEAR(player.x(), 100, 1e-4);
    EXPECT_NEAR(player.velocityX(), 0, 1e-4);
    // Twelve more steps reveal a push that was merely delayed, or a small velocity left behind.
    run(0.2);
    EXPECT_NEAR(player.x(), 100, 1e-4);
}

// At first the radii add up to 8 across a distance of 20, so nothing touches. With radius 20 the
// sum is 24, and the overlap must be found although neither body has moved.
TEST_F(BattleWorldTest, BodyResizedInTheWorldMeetsWhatItNowOverlapsInTheNextStep) {
    PhysicsBody& enemy = make(4, ENEMY, BodyType::Dynamic, false, &enemies, 100, 100);
    make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 120, 100);
    int hits = 0;
    SensorBeginListener listener(projectiles, enemies, [&](PhysicsBody&, PhysicsBody&) { ++hits; });
    world.addSensorBeginListener(listener);
    world.step(FRAME, 2, 2);
    EXPECT_EQ(hits, 0);
    enemy.setRadius(20);
    world.step(FRAME, 2, 2);
    EXPECT_EQ(hits, 1);
}

// Makes several changes from inside a running step: the new position must be readable at once, and
// none of the changes may be lost when the step finishes.
TEST_F(BattleWorldTest, BodiesAddedAndMovedInsideTheStepReachTheEngineAfterIt) {
    PhysicsBody& a = make(8, ENEMY, BodyType::Dynamic, false, &enemies, 0, 0);
    PhysicsBody& shot = make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 0, 0);
    PhysicsBody late(8);
    late.setPosition(700, 700);
    SensorBeginListener listener(projectiles, enemies, [&](PhysicsBody&, PhysicsBody& enemy) {
        world.addBody(late);
        enemy.setPosition(400, 400);
        EXPECT_DOUBLE_EQ(enemy.x(), 400);
        enemy.setRadius(20);
        // The listener unregisters itself during its own call, so the world has to cope with its
        // listeners changing while it is calling them. The lambda may capture the listener by
        // reference in its own initialiser because it first runs later, in the step.
        world.removeSensorBeginListener(listener);
    });
    world.addSensorBeginListener(listener);
    world.step(FRAME, 2, 2);
    EXPECT_TRUE(late.isInWorld());
    EXPECT_EQ(world.bodyCount(), 3u);
    // Had the step finished by writing its own result over the body, the position would be back
    // near 0 here.
    EXPECT_NEAR(a.x(), 400, 1e-3);
    EXPECT_DOUBLE_EQ(a.radius(), 20);
    EXPECT_NEAR(late.x(), 700, 1e-3);
    (void)shot;
}

TEST_F(BattleWorldTest, DragBringsAThrownBodyToRest) {
    PhysicsBody& gib = make(4, GIB, BodyType::Dynamic, false, nullptr, 480, 320);
    gib.setVelocity(400, -300);
    gib.setAngularVelocity(12);
    world.step(FRAME, 2, 2);
    // Drag divides the velocity by 1 + time * drag on each step, so 400 becomes about 387.1 and
    // the spin of 12 about 11.69.
    EXPECT_NEAR(gib.velocityX(), 400 / (1 + FRAME * 2), 0.01);
    EXPECT_NEAR(gib.angularVelocity(), 12 / (1 + FRAME * 1.6), 1e-3);
    run(5);
    EXPECT_LT(std::hypot(gib.velocityX(), gib.velocityY()), 0.1);
    EXPECT_LT(std::abs(gib.angularVelocity()), 0.01);
    // It slid about v / drag from where it was thrown.
    EXPECT_NEAR(gib.x(), 480 + 400 / 2.0, 8);
    EXPECT_NEAR(gib.y(), 320 - 300 / 2.0, 8);
}

// One step of 0.1 seconds slows 500 to 500 / 1.2, about 416.7, and must carry the shot the full
// 41.67 units. Moving with the velocity from before the drag would give 50.
TEST_F(BattleWorldTest, FastProjectileIsNotCappedAndFeelsTheDragLikeEveryBody) {
    PhysicsBody& shot = make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 0, 320);
    shot.setVelocity(500, 0);
    shot.setAngularVelocity(8);
    world.step(0.1, 2, 2);  // a long catch-up step
    const double speed = 500 / (1 + 0.1 * 2);
    EXPECT_NEAR(shot.velocityX(), speed, 1e-3);
    EXPECT_NEAR(shot.angularVelocity(), 8 / (1 + 0.1 * 1.6), 1e-4);
    EXPECT_NEAR(shot.x(), speed * 0.1, 1e-3) << "the whole distance, with the dragged velocity";
}

// The same filters make a dynamic enemy move when a gib hits it, so the body type alone is what
// holds this one in place.
TEST_F(BattleWorldTest, KinematicBodyIsNotPushed) {
    PhysicsBody& wall = make(12, ENEMY, BodyType::Kinematic, false, &enemies, 100, 100);
    PhysicsBody& gib = make(4, GIB, BodyType::Dynamic, false, nullptr, 80, 100);
    gib.setVelocity(300, 0);
    run(0.5);
    EXPECT_NEAR(wall.x(), 100, 1e-3);
    EXPECT_LT(gib.velocityX(), 0);
}

TEST_F(BattleWorldTest, ClearTakesEveryBodyOutKeepingItsState) {
    PhysicsBody& a = make(8, ENEMY, BodyType::Dynamic, false, &enemies, 10, 20);
    PhysicsBody& b = make(8, ENEMY, BodyType::Dynamic, false, &enemies, 500, 20);
    a.setVelocity(60, 0);
    run(0.5);
    const double x = a.x();
    world.clear();
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_FALSE(a.isInWorld());
    EXPECT_FALSE(b.isInWorld());
    // Exact equality: leaving the world must not round or reset the position that the body last
    // reported.
    EXPECT_DOUBLE_EQ(a.x(), x);
    run(1);  // an empty world steps fine
}

TEST_F(BattleWorldTest, StepFromInsideAStepIsRefused) {
    make(8, ENEMY, BodyType::Dynamic, false, &enemies, 0, 0);
    make(4, PROJECTILE, BodyType::Kinematic, true, &projectiles, 0, 0);
    bool threw = false;
    SensorBeginListener listener(projectiles, enemies, [&](PhysicsBody&, PhysicsBody&) {
        // Catching here keeps the exception from unwinding through the outer step, which has to
        // finish normally. The flag would also stay false if the listener never ran.
        try {
            world.step(FRAME);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    world.addSensorBeginListener(listener);
    world.step(FRAME);
    EXPECT_TRUE(threw);
}

// The body pool's use: one body handed to different users in turn.
TEST(PhysicsBodyTest, BodyIsReconfiguredOutsideAWorldAndReused) {
    PhysicsCallbackType projectiles;
    PhysicsCallbackType enemies;
    PhysicsCallbackType players;
    PhysicsWorld world;
    // Nearly every setting is changed between the two uses, because a body keeps whatever its last
    // user left. Type, radius, sensor flag, filter and callback types are all changed while it is
    // outside a world.
    PhysicsBody body;  // the pool's fresh body: dynamic, radius 1
    EXPECT_EQ(body.type(), BodyType::Dynamic);
    EXPECT_DOUBLE_EQ(body.radius(), 1);
    EXPECT_FALSE(body.isInWorld());

    // First user: a projectile.
    body.setType(BodyType::Kinematic);
    body.setRadius(4);
    body.setSensor(true);
    body.setFilter(PROJECTILE);
    body.clearCallbackTypes();
    body.addCallbackType(projectiles);
    body.setPosition(100, 100);
    body.setAngularVelocity(3);
    int dummy = 0;
    body.setUserData(&dummy);
    world.addBody(body);
    EXPECT_TRUE(body.isInWorld());
    EXPECT_EQ(body.world(), &world);
    world.step(FRAME);
    world.removeBody(body);
    EXPECT_FALSE(body.isInWorld());
    // A second removal reports false and does not throw, so callers need not track whether the
    // body has already left.
    EXPECT_FALSE(world.removeBody(body));

    // Second user: an enemy; position, spin and user data stay from the last user until set.
    body.setVelocity(0, 0);
    body.setType(BodyType::Dynamic);
    body.setRotation(0);
    body.setRadius(8);
    body.setSensor(false);
    body.setFilter(ENEMY);
    body.clearCallbackTypes();
    body.addCallbackType(enemies);
    EXPECT_NEAR(body.x(), 100, 1e-3);
    // The spin survives the step because this world was given no drag. A new user who needs the
    // body still must reset it, as is done above for velocity and rotation.
    EXPECT_NEAR(body.angularVelocity(), 3, 1e-3);
    EXPECT_EQ(body.userDataAs<int>(), &dummy);
    EXPECT_TRUE(body.hasCallbackType(enemies));
    EXPECT_FALSE(body.hasCallbackType(projectiles));
    world.addBody(body);

    PhysicsBody player(8);
    player.setFilter(PLAYER);
    player.addCallbackType(players);
    player.setPosition(110, 100);
    world.addBody(player);
    for (int i = 0; i < 10; ++i) {
        world.step(FRAME);
    }
    // The centres started 10 apart with radii adding up to 16, so more than 15 means almost
    // complete separation.
    EXPECT_GT(std::abs(player.x() - body.x()), 15) << "now a solid enemy: it pushes the player";
}

// Without a set mass, the body weighs its circle's area in square metres, inside or outside a
// world. A set mass overrides that through re-adding, resizing and changes of type, until it is
// cleared.
TEST(PhysicsBodyTest, MassIsTheCirclesUntilSetAndThenStays) {
    PhysicsBody body(8);
    const double circle =
        std::numbers::pi * (8 / PhysicsWorld::UNITS_PER_METRE) * (8 / PhysicsWorld::UNITS_PER_METRE);
    EXPECT_NEAR(body.mass(), circle, 1e-6);
    PhysicsWorld world;
    world.addBody(body);
    EXPECT_NEAR(body.mass(), circle, 1e-6);
    body.setMass(body.mass() * 2);  // the player's doubled mass
    EXPECT_NEAR(body.mass(), 2 * circle, 1e-6);
    world.removeBody(body);
    body.setRadius(12);
    body.setType(BodyType::Kinematic);
    body.setType(BodyType::Dynamic);
    world.addBody(body);
    EXPECT_NEAR(body.mass(), 2 * circle, 1e-6);
    body.setMass(1000);  // the spawner
    EXPECT_DOUBLE_EQ(body.mass(), 1000);
    body.clearMass();
    // Clearing uses the current radius of 12, not the 8 in force when the mass was set: (12 / 8)
    // squared is 2.25 times the first circle.
    EXPECT_NEAR(body.mass(), circle * (12.0 / 8) * (12.0 / 8), 1e-6);
    EXPECT_THROW(body.setMass(0), std::logic_error);
    EXPECT_THROW(body.setRadius(-1), std::logic_error);
}

TEST(PhysicsBodyTest, HeavySpawnerStaysPutWhenPushed) {
    PhysicsWorld world;
    world.setLinearDrag(2);
    PhysicsBody spore(8);
    spore.setFilter(SPAWNER);
    spore.setMass(1000);
    spore.setPosition(100, 100);
    PhysicsBody player(8);
    player.setFilter(PLAYER);
    player.setPosition(80, 100);
    world.addBody(spore);
    world.addBody(player);
    for (int i = 0; i < 30; ++i) {
        // Renewed each frame so the player keeps pushing against drag and contact. Unblocked, it
        // would cover about 72 units in these 30 steps and pass the spawner.
        player.setVelocity(150, 0);
        world.step(FRAME, 2, 2);
    }
    EXPECT_NEAR(spore.x(), 100, 1);
    EXPECT_LT(player.x(), 100 - 8);
}

// Covers both orders of destruction: a body that ends inside a living world lowers its count, and
// a world that ends first releases its body, which keeps its position.
TEST(PhysicsBodyTest, WorldAndBodyLetGoOfEachOtherWhenEitherEnds) {
    PhysicsBody kept(8);
    kept.setPosition(5, 6);
    {
        PhysicsWorld world;
        world.addBody(kept);
        auto shortLived = std::make_unique<PhysicsBody>(8);
        world.addBody(*shortLived);
        EXPECT_EQ(world.bodyCount(), 2u);
        shortLived.reset();
        EXPECT_EQ(world.bodyCount(), 1u);
        // Adding a body that is already in a world is an error, unlike removing an absent one,
        // which just returns false.
        EXPECT_THROW(world.addBody(kept), std::logic_error);
    }
    EXPECT_FALSE(kept.isInWorld());
    EXPECT_NEAR(kept.x(), 5, 1e-4);
    EXPECT_NEAR(kept.y(), 6, 1e-4);
}

TEST(PhysicsCallbackTypeTest, TypesAreDistinct) {
    PhysicsCallbackType a;
    PhysicsCallbackType b;
    PhysicsCallbackType c;
    PhysicsCallbackType d;
    // A set drops duplicates, so four entries remain only if no two types share a bit.
    const std::set<std::uint64_t> bits{a.bit(), b.bit(), c.bit(), d.bit()};
    EXPECT_EQ(bits.size(), 4u);
    PhysicsBody body;
    body.addCallbackType(a);
    EXPECT_TRUE(body.hasCallbackType(a));
    EXPECT_FALSE(body.hasCallbackType(b));
}

TEST(PhysicsWorldTest, ListenerWithoutMatchingTypesHearsNothingAndAddingTwiceCountsOnce) {
    PhysicsCallbackType enemies;
    PhysicsCallbackType projectiles;
    PhysicsWorld world;
    PhysicsBody gib(4);
    gib.setFilter(GIB);
    PhysicsBody shot(4, BodyType::Kinematic);
    shot.setFilter(PROJECTILE);
    shot.setSensor(true);
    shot.addCallbackType(projectiles);
    PhysicsBody enemy(8);
    enemy.setFilter(ENEMY);
    enemy.addCallbackType(enemies);
    enemy.setPosition(0, 1);
    int calls = 0;
    SensorBeginListener listener(projectiles, enemies, [&](PhysicsBody&, PhysicsBody&) { ++calls; });
    world.addSensorBeginListener(listener);
    // Registering the same listener again must neither double its calls nor need a second removal,
    // as the true and then false below confirm.
    world.addSensorBeginListener(listener);
    world.addBody(gib);
    world.addBody(shot);
    world.addBody(enemy);
    world.step(FRAME);
    EXPECT_EQ(calls, 1) << "the gib carries no callback type; the enemy is heard once";
    EXPECT_TRUE(world.removeSensorBeginListener(listener));
    EXPECT_FALSE(world.removeSensorBeginListener(listener));
}

}  // namespace
