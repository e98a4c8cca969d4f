// The enemies' behaviours in "update": chasing, biting, blowing up when close and releasing enemies,
// each with the states system before it as in the actor space.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "framework/utility/FunctionalMessageProcessor.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyAttackWhenCloseCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDieWhenCloseCom.h"
#include "game/battle/actors/components/EnemySpawnerBehaviourCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/systems/EnemyAttackBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyChaseBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyDieOnTouchBehaviourSystem.h"
#include "game/battle/actors/systems/EnemySpawnerBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyStatesSystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"
#include "game/battle/actors/templates/effects/SporeSpawnEffect.h"
#include "game/battle/actors/templates/enemies/Brute.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "game/battle/support/EnemyBattle.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr double FRAME = 0.016;
// Bodies in the physics world keep their state in the engine's single precision.
constexpr double NEAR = 1e-3;
// 16 ms frames: a time above 1 s is reached at the 63rd (1.008 s), 5 s at the 313th (5.008 s).
constexpr int FRAMES_OVER_A_SECOND = 63;
constexpr int FRAMES_TO_FIVE_SECONDS = 313;

platform::PhysicsBody& bodyOf(Entity* entity) {
    return *entity->get<BodyCom>()->instance;
}

// An enemy in "update" at once: its spawn delay is over.
Entity* active(Entity* enemy) {
    EnemyBattle::changeState(enemy, EnemyCom::UPDATE);
    return enemy;
}

// --- chase ---

// A chaser of 24 health runs at its full 100 units a second down to 8 health and at three quarters from
// 7 (below 30 % of its maximum), straight at the player. Without drag the body keeps the velocity the
// system set over the physics step.
TEST(EnemyChaseBehaviourSystem, RunsAtThePlayerAndSlowsBelowThirtyPercentHealth) {
    struct Case {
        int health;
        double speed;
    };
    for (const Case& c : {Case{24, 100}, Case{8, 100}, Case{7, 75}, Case{1, 75}}) {
        SCOPED_TRACE(c.health);
        EnemyBattle battle;
        battle.start<EnemyStatesSystem, EnemyChaseBehaviourSystem>();
        battle.fixture.physics().setLinearDrag(0);
        Entity* player = battle.fixture.addPlayer(400, 400);
        Entity* zombie = active(battle.walker(100, 0));
        zombie->get<HealthCom>()->current = c.health;
        battle.aimAt(zombie, player);  // (300, 400): a 3-4-5 triangle
        battle.step();
        EXPECT_NEAR(bodyOf(zombie).velocityX(), c.speed * 0.6, NEAR);
        EXPECT_NEAR(bodyOf(zombie).velocityY(), c.speed * 0.8, NEAR);
    }
}

// The turn takes the wrapped difference: from 3 rad toward -3 rad it turns up through PI, by the
// difference times the frame time times the turn factor (4); the view's rotation value follows.
TEST(EnemyChaseBehaviourSystem, TurnsTheShortWayTowardItsTravel) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemyChaseBehaviourSystem>();
    Entity* player = battle.fixture.addPlayer();
    Entity* zombie = active(battle.walker(100, 100));
    bodyOf(zombie).setRotation(3);
    battle.aimAt(zombie, player, 100 + 50 * std::cos(-3.0), 100 + 50 * std::sin(-3.0));
    battle.step();
    const double expected = 3 + (-6 + Angle::TWO_PI) * FRAME * 4;
    EXPECT_NEAR(bodyOf(zombie).rotation(), expected, NEAR);
    EXPECT_GT(bodyOf(zombie).rotation(), 3);
    EXPECT_DOUBLE_EQ(zombie->get<EnemyCom>()->rotation->value(), bodyOf(zombie).rotation());
}

// Without a player the chaser does not steer: it keeps the velocity it had (here without drag).
TEST(EnemyChaseBehaviourSystem, WithoutAPlayerKeepsItsLastVelocity) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemyChaseBehaviourSystem>();
    battle.fixture.physics().setLinearDrag(0);
    Entity* zombie = active(battle.walker(100, 100));
    battle.aimAt(zombie, nullptr, 300, 100);
    bodyOf(zombie).setVelocity(5, -5);
    battle.step();
    EXPECT_NEAR(bodyOf(zombie).velocityX(), 5, NEAR);
    EXPECT_NEAR(bodyOf(zombie).velocityY(), -5, NEAR);
}

// --- bite ---

struct Bites {
    std::vector<int> frames;  // the frame each message was handled in
    std::vector<PlayerDamagedMessage> handled;
    int frame = 0;
};

// Two biters in range bite in the same frame, the first time their timers pass 1 s; the message buffer
// hands the two over on two successive frames. Then each bites again a second later.
TEST(EnemyAttackBehaviourSystem, BitersInRangeQueueOneMessageEachAtMostOncePerSecond) {
    Bites bites;
    FunctionalMessageProcessor processor =
        FunctionalMessageProcessor::of<PlayerDamagedMessage>([&bites](PlayerDamagedMessage* message) {
            bites.frames.push_back(bites.frame);
            bites.handled.push_back(*message);
        });
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemyChaseBehaviourSystem, EnemyAttackBehaviourSystem>();
    battle.fixture.messages().registerProcessor(&processor);
    Entity* player = battle.fixture.addPlayer(400, 400);
    std::vector<Entity*> biters = {active(battle.walker(380, 400)), active(battle.walker(400, 420))};
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ++bites.frame;
            for (Entity* biter : biters)
                battle.aimAt(biter, player);  // 20 units away: within 32
            battle.step();
        }
    };

    frames(FRAMES_OVER_A_SECOND - 1);
    EXPECT_TRUE(bites.frames.empty());
    frames(2);
    EXPECT_EQ(bites.frames, (std::vector<int>{FRAMES_OVER_A_SECOND, FRAMES_OVER_A_SECOND + 1}));
    for (const PlayerDamagedMessage& bite : bites.handled) {
        EXPECT_EQ(bite.damage, 1);
        EXPECT_EQ(bite.player, player);
    }
    // The timers started over in frame 63: the next bites come in frame 126.
    frames(FRAMES_OVER_A_SECOND - 2);
    EXPECT_EQ(bites.frames.size(), 2u);
    frames(2);
    EXPECT_EQ(bites.frames, (std::vector<int>{FRAMES_OVER_A_SECOND, FRAMES_OVER_A_SECOND + 1,
                                              2 * FRAMES_OVER_A_SECOND, 2 * FRAMES_OVER_A_SECOND + 1}));
    battle.fixture.messages().unregisterProcessor(&processor);
}

// Time out of range counts: a biter that chased for two seconds bites in the frame it arrives.
TEST(EnemyAttackBehaviourSystem, ABiterThatChasedForMoreThanASecondBitesOnArrival) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemyAttackBehaviourSystem>();
    Entity* player = battle.fixture.addPlayer(400, 400);
    Entity* biter = active(battle.walker(100, 400));
    battle.aimAt(biter, player);
    battle.step(125);
    EnemyAttackWhenCloseCom& bite = *biter->get<EnemyAttackWhenCloseCom>();
    EXPECT_NEAR(bite.attackElapsed, 2, 1e-9) << "no bite from 300 units";

    battle.aimAt(biter, player, 100 + 31, 400);
    battle.step();
    EXPECT_EQ(bite.attackElapsed, 0) << "the bite started its timer over";
}

// --- self-destruct ---

// An exploder within 50 units for more than a second turns "dead"; the next frame the states system
// makes its blast and blood. It sends no message: no kill, no money.
TEST(EnemyDieOnTouchBehaviourSystem, AnExploderCloseForMoreThanASecondBlowsUpTheNextFrame) {
    int deathsReported = 0;
    FunctionalMessageProcessor processor =
        FunctionalMessageProcessor::of<EnemyDeadMessage>([&](EnemyDeadMessage*) { ++deathsReported; });
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemyChaseBehaviourSystem, EnemyDieOnTouchBehaviourSystem>();
    battle.fixture.messages().registerProcessor(&processor);
    Entity* player = battle.fixture.addPlayer(400, 400);
    Entity* martha = active(battle.exploder(440, 400));
    auto frame = [&]() {
        battle.aimAt(martha, player, 400, 400);
        battle.step();
    };
    for (int i = 0; i < FRAMES_OVER_A_SECOND - 1; ++i)
        frame();
    EXPECT_EQ(EnemyBattle::state(martha), EnemyCom::UPDATE);
    frame();
    EXPECT_EQ(EnemyBattle::state(martha), EnemyCom::DEAD);
    EXPECT_EQ(battle.probes().count<MarthaExplosionEffect>(), 0);
    battle.step();
    EXPECT_EQ(battle.probes().count<MarthaExplosionEffect>(), 1);
    EXPECT_EQ(battle.probes().count<BigMarthaBloodSplat>(), 1);
    EXPECT_FALSE(martha->has<HealthCom>());
    battle.step(10);
    EXPECT_EQ(deathsReported, 0);
    battle.fixture.messages().unregisterProcessor(&processor);
}

TEST(EnemyDieOnTouchBehaviourSystem, AnExploderOutOfRangeKeepsChasing) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemyDieOnTouchBehaviourSystem>();
    Entity* player = battle.fixture.addPlayer(400, 400);
    Entity* martha = active(battle.exploder(451, 400));
    battle.aimAt(martha, player, 400, 400);  // 51 units: just beyond 50
    battle.step(3 * FRAMES_OVER_A_SECOND);
    EXPECT_EQ(EnemyBattle::state(martha), EnemyCom::UPDATE);
}

// --- release ---

// Every 5 s the spawner releases a zombie at its own position, with the release effect drifting up; the
// zombie it releases is a new enemy in "spawn".
TEST(EnemySpawnerBehaviourSystem, ReleasesAZombieAtItsPositionEveryFiveSeconds) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem, EnemySpawnerBehaviourSystem>();
    active(battle.spawner(300, 200));
    battle.step(FRAMES_TO_FIVE_SECONDS - 1);
    EXPECT_EQ(battle.probes().count<Zombie>(), 0);
    battle.step();
    const std::vector<TemplateCall> zombies = battle.probes().of<Zombie>();
    const std::vector<TemplateCall> puffs = battle.probes().of<SporeSpawnEffect>();
    ASSERT_EQ(zombies.size(), 1u);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(zombies[0].x, 300, NEAR);
    EXPECT_NEAR(zombies[0].y, 200, NEAR);
    EXPECT_NEAR(puffs[0].x, 300, NEAR);
    EXPECT_NEAR(puffs[0].y, 200, NEAR);
    EXPECT_EQ(puffs[0].dx, 0);
    EXPECT_EQ(puffs[0].dy, -10);
    Entity* released = battle.fixture.engine().entityList.tail;
    EXPECT_EQ(EnemyBattle::state(released), EnemyCom::SPAWN);

    battle.step(FRAMES_TO_FIVE_SECONDS - 1);
    EXPECT_EQ(battle.probes().count<Zombie>(), 1);
    battle.step();
    EXPECT_EQ(battle.probes().count<Zombie>(), 2);
}

// Hurt, the spawner's behaviour is off the entity and its timer stands still; it goes on from where it
// stopped when the spawner is back in "update".
TEST(EnemySpawnerBehaviourSystem, AHurtSpawnerResumesItsIntervalWhereItStopped) {
    EnemyBattle battle;
    battle.start<EnemySpawnerBehaviourSystem>();  // nothing ends the hurt state but the test
    Entity* spore = active(battle.spawner(300, 200));
    battle.step(200);
    EnemyBattle::changeState(spore, EnemyCom::HURT);
    battle.step(500);
    EnemyBattle::changeState(spore, EnemyCom::UPDATE);
    battle.step(FRAMES_TO_FIVE_SECONDS - 200 - 1);
    EXPECT_EQ(battle.probes().count<Zombie>(), 0);
    battle.step();
    EXPECT_EQ(battle.probes().count<Zombie>(), 1);
}

// The pick: r = randomMinMax(0, total of the weights), the first entry whose running sum reaches r, or
// the first entry when none does (weights that are not whole numbers).
TEST(EnemySpawnerBehaviourSystem, PicksTheEnemyByItsWeights) {
    struct Case {
        int seed;  // the draw is the table's entry after it
        std::vector<double> weights;
        bool brute;  // Brute is listed first, Zombie second
    };
    const std::vector<Case> cases = {
        {22, {1, 3}, true},      // 0.05: r 0, reached by Brute's 1
        {1, {1, 3}, true},       // 0.22: r 1
        {0, {1, 3}, false},      // 0.58: r 2, reached by the sum 4 at Zombie
        {8, {1, 3}, false},      // 0.99: r 4
        {8, {0.25, 0.5}, true},  // 0.99: r 1, never reached by 0.75: the first entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EnemyBattle battle(c.seed);
        battle.start<EnemySpawnerBehaviourSystem>();
        battle.probes().enemy<Brute>();
        Entity* spore = active(battle.spawner(300, 200));
        auto* spawner = spore->get<EnemySpawnerBehaviourCom>();
        spawner->enemyTypes = {TemplateType::of<Brute>(), TemplateType::of<Zombie>()};
        spawner->percents = c.weights;
        spawner->elapsed = 5;
        battle.step();
        EXPECT_EQ(battle.probes().count<Brute>(), c.brute ? 1 : 0);
        EXPECT_EQ(battle.probes().count<Zombie>(), c.brute ? 0 : 1);
        EXPECT_EQ(Random::cursor(), c.seed + 1) << "one draw";
    }
}

// --- the survivor's death stops every behaviour ---

TEST(EnemyBehaviourSystems, DoNothingWhileThePlayerIsNotAlive) {
    struct Case {
        const char* name;
        std::function<void(EnemyBattle&)> start;
        EnemyBattle::Kind kind;
    };
    const std::vector<Case> cases = {
        {"chase", [](EnemyBattle& b) { b.start<EnemyChaseBehaviourSystem>(); }, EnemyBattle::walkerKind()},
        {"bite", [](EnemyBattle& b) { b.start<EnemyAttackBehaviourSystem>(); }, EnemyBattle::walkerKind()},
        {"blow up", [](EnemyBattle& b) { b.start<EnemyDieOnTouchBehaviourSystem>(); },
         EnemyBattle::exploderKind()},
        {"release", [](EnemyBattle& b) { b.start<EnemySpawnerBehaviourSystem>(); },
         EnemyBattle::spawnerKind()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyBattle battle;
        c.start(battle);
        Entity* player = battle.fixture.addPlayer(400, 400);
        Entity* enemy = active(battle.add(c.kind, 410, 400));
        battle.aimAt(enemy, player);
        PlayerDamagedSystem::isAlive = false;
        battle.step(2 * FRAMES_TO_FIVE_SECONDS);
        EXPECT_NEAR(bodyOf(enemy).velocityX(), 0, NEAR);
        EXPECT_NEAR(bodyOf(enemy).velocityY(), 0, NEAR);
        EXPECT_EQ(EnemyBattle::state(enemy), EnemyCom::UPDATE);
        EXPECT_TRUE(battle.probes().calls.empty());
        // Not even the timers move.
        if (auto* bite = enemy->get<EnemyAttackWhenCloseCom>()) {
            EXPECT_EQ(bite->attackElapsed, 0);
        }
        if (auto* fuse = enemy->get<EnemyDieWhenCloseCom>()) {
            EXPECT_EQ(fuse->attackElapsed, 0);
        }
        if (auto* spawner = enemy->get<EnemySpawnerBehaviourCom>()) {
            EXPECT_EQ(spawner->elapsed, 0);
        }
    }
}

}  // namespace
