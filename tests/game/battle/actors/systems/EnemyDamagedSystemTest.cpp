// Damage to enemies as the battle's message buffer hands it out, one message a frame: health, the
// critical label, the throttled hurt reaction, death with its coins and kill, and the messages that come
// too late (a dead enemy, an entity that has gone or serves another actor by now).
#include <gtest/gtest.h>

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/systems/EnemyDamagedSystem.h"
#include "game/battle/actors/systems/ExplosionSystem.h"
#include "game/battle/actors/systems/MoneyGainSystem.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/effects/CriticalHit.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BattleTestActors.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/physics/PhysicsBody.h"

namespace {

// Runs damage messages through a small battle and reads the outcome from health, state, recorded
// templates, kills and money. Each test adds an enemy, queues damage with hit and then steps the
// battle, since queued damage takes effect only when a step hands its message out. The explosion,
// damage and money systems run together, so a death can be followed from the hit to the coins in
// the profile. Members are built in the order they are declared, and the later ones take battle,
// so battle has to stay first.
struct Targets {
    Targets() {
        made.effect<CriticalHit>().decal<BloodSplat>().decal<BigBloodSplat>();
        // Hurt reactions are 500 ms apart from the clock's start on; the battle starts later.
        battle.step(40);
    }

    // Only queues the message, so the caller must step the battle afterwards. The message is made
    // for the entity as it is at this moment, which matters when the entity is destroyed before
    // the hand-out.
    void hit(Entity* enemy, int damage, bool critical = false) {
        EnemyDamagedMessage* message = EnemyDamagedSystem::createMessage(enemy);
        message->damage = damage;
        message->critical = critical;
        battle.messages().enqueue(message);
    }
    // Read from the global save, so the tests compare it with a balance taken beforehand instead
    // of a fixed sum.
    int money() { return G::save()->profile()->money(); }
    // Needs an enemy that still has its HealthCom, because the result of get is dereferenced
    // unchecked.
    static int health(const Entity& enemy) { return enemy.get<HealthCom>()->current; }

    ActorEngineFixture battle;
    // As a member initialiser, the start call comes after battle is built and before the enemies,
    // the templates and the log.
    ActorEngineFixture& started = battle.start<ExplosionSystem, EnemyDamagedSystem, MoneyGainSystem>();
    TestEnemies enemies{battle};
    StandInTemplates made{battle.factories()};
    // Declared last and so destroyed first, while the message buffer it was given still exists.
    MessageLog<EnemyDeadMessage> deaths{battle.messages()};
};

TEST(EnemyDamagedSystem, AHitTakesItsDamageAndShowsTheHurtReaction) {
    struct Case {
        const char* what;
        int damage;
        bool critical;
    };
    // The rim case carries 0 damage: health stays at 30, yet the hurt state and the splat are
    // still expected.
    for (const Case c : {Case{"plain", 5, false}, Case{"critical", 5, true}, Case{"on an explosion's rim", 0, false}}) {
        SCOPED_TRACE(c.what);
        Targets t;
        Entity* zombie = t.enemies.add(300, 200, 30, 2);
        // A velocity with two different components shows both sign changes: (10, -20) has to give
        // a splat direction of (-10, 20).
        zombie->get<BodyCom>()->instance->setVelocity(10, -20);
        t.hit(zombie, c.damage, c.critical);
        t.battle.step();

        EXPECT_EQ(Targets::health(*zombie), 30 - c.damage);
        EXPECT_EQ(TestEnemies::state(*zombie), EnemyCom::HURT);
        EXPECT_EQ(zombie->get<EnemyCom>()->lastDamageTime, G::getTimer());
        EXPECT_EQ(t.made.of<CriticalHit>().size(), c.critical ? 1u : 0u);
        if (c.critical) {
            const StandInTemplates::Call label = t.made.of<CriticalHit>()[0];
            EXPECT_DOUBLE_EQ(label.x, 300);
            EXPECT_DOUBLE_EQ(label.y, 200);
            EXPECT_EQ(label.dx, 0);
            EXPECT_EQ(label.dy, 0);
        }
        // A critical hit leaves a big splat without direction, any other a splat against the travel.
        ASSERT_EQ(t.made.of<BigBloodSplat>().size(), c.critical ? 1u : 0u);
        // These two checks assert, because the next line takes element 0 of whichever list the
        // case should have filled.
        ASSERT_EQ(t.made.of<BloodSplat>().size(), c.critical ? 0u : 1u);
        const StandInTemplates::Call splat = c.critical ? t.made.of<BigBloodSplat>()[0] : t.made.of<BloodSplat>()[0];
        EXPECT_DOUBLE_EQ(splat.x, 300);
        EXPECT_DOUBLE_EQ(splat.y, 200);
        EXPECT_DOUBLE_EQ(splat.dx, c.critical ? 0 : -10);
        EXPECT_DOUBLE_EQ(splat.dy, c.critical ? 0 : 20);
        EXPECT_EQ(BattleServices::kills, 0);
        EXPECT_TRUE(t.deaths.handed.empty());
    }
}

TEST(EnemyDamagedSystem, HurtReactionsAreAtLeast500MillisecondsApartButEveryHitTakesHealth) {
    struct Case {
        int gapMs;
        bool reacts;
    };
    // 499 and 500 stand on either side of the limit: a gap of exactly 500 ms already reacts again.
    for (const Case c : {Case{16, false}, Case{499, false}, Case{500, true}, Case{900, true}}) {
        SCOPED_TRACE(c.gapMs);
        Targets t;
        Entity* brute = t.enemies.add(100, 100, 100);
        t.hit(brute, 10);
        t.battle.step();
        ASSERT_EQ(TestEnemies::state(*brute), EnemyCom::HURT);
        // Without this the enemy would still be in the hurt state from the first hit, and the
        // state check below could not tell whether the second hit reacted.
        brute->get<EnemyCom>()->state->changeState(EnemyCom::UPDATE);  // as the enemy states do next frame

        t.hit(brute, 10);
        // A single frame as long as the gap, so the second hit is handled exactly gapMs after the
        // first.
        t.battle.step(1, c.gapMs);
        // 100 - 10 - 10 = 80 in every case, whether or not the second hit showed a reaction.
        EXPECT_EQ(Targets::health(*brute), 80);
        EXPECT_EQ(t.made.of<BloodSplat>().size(), c.reacts ? 2u : 1u);
        EXPECT_EQ(TestEnemies::state(*brute), c.reacts ? EnemyCom::HURT : EnemyCom::UPDATE);
    }
}

// The kill is counted in the frame of the lethal hit, while the coins travel in a message of their
// own, handed out one frame later.
TEST(EnemyDamagedSystem, ADeathTurnsTheEnemyDeadCountsAKillAndPaysItsGold) {
    Targets t;
    const int before = t.money();
    Entity* zombie = t.enemies.add(100, 100, 10, 3);
    t.hit(zombie, 12, true);
    t.battle.step();
    EXPECT_EQ(TestEnemies::state(*zombie), EnemyCom::DEAD);
    EXPECT_EQ(BattleServices::kills, 1);
    EXPECT_EQ(t.made.of<CriticalHit>().size(), 1u) << "the label shows on a lethal hit too";
    EXPECT_TRUE(t.made.of<BigBloodSplat>().empty()) << "no hurt reaction in death";
    EXPECT_TRUE(t.deaths.handed.empty()) << "the coins wait for the next frame";

    t.battle.step();
    ASSERT_EQ(t.deaths.handed.size(), 1u);
    EXPECT_EQ(t.deaths.handed[0].money, 3);
    EXPECT_EQ(t.money(), before + 3);
}

TEST(EnemyDamagedSystem, SeveralLethalMessagesMakeOneDeath) {
    Targets t;
    const int before = t.money();
    Entity* zombie = t.enemies.add(100, 100, 10, 4);
    for (int i = 0; i < 3; ++i)
        t.hit(zombie, 15);
    // Three damage messages and one death message need four frames at one a frame; six leave room
    // for a wrong second death to show up.
    t.battle.step(6);
    // Only the first hit counts: 10 - 15 = -5. Had the other two been taken as well, health would
    // be -35.
    EXPECT_EQ(Targets::health(*zombie), -5);
    EXPECT_EQ(BattleServices::kills, 1);
    EXPECT_EQ(t.deaths.handed.size(), 1u);
    EXPECT_EQ(t.money(), before + 4);
}

TEST(EnemyDamagedSystem, AnExploderThatBlewItselfUpIsNotPaidForWhateverHitsItAfterwards) {
    Targets t;
    const int before = t.money();
    Entity* exploder = t.enemies.add(400, 300, 12, 5);
    // The die-on-touch rule turns it dead; its death makes its burst at its place, which hits it too.
    exploder->get<EnemyCom>()->state->changeState(EnemyCom::DEAD);
    TestExplosions::add(t.battle, 400, 300, 15, 1, ExplosionCom::RADIUS_INDEX_BIG);
    t.hit(exploder, 8, true);  // and a bullet on top
    t.battle.step(6);

    // Health is untouched although the bullet's 8 would have left 4, so an enemy that is already
    // dead takes no damage at all.
    EXPECT_EQ(Targets::health(*exploder), 12);
    EXPECT_EQ(BattleServices::kills, 0);
    EXPECT_TRUE(t.deaths.handed.empty());
    // Not even the critical label appears, unlike on a hit that itself kills.
    EXPECT_TRUE(t.made.calls.empty());
    EXPECT_EQ(t.money(), before);
}

// Covers two situations: the entity is gone when its message comes up, and the entity already
// serves a new enemy by then.
TEST(EnemyDamagedSystem, AMessageAboutAnActorThatHasGoneIsDropped) {
    Targets t;
    Entity* first = t.enemies.add(100, 100, 10, 1);
    t.hit(first, 20);
    first->destroy();  // gone back to the pool before its message is handed out
    t.battle.step(3);
    EXPECT_EQ(BattleServices::kills, 0);

    Entity* gone = t.enemies.add(100, 100, 10, 1);
    t.hit(gone, 20);
    gone->destroy();
    Entity* next = t.enemies.add(200, 200, 10, 1);
    // The second half depends on this reuse: with a different entity, an untouched health would
    // say nothing about stale messages.
    ASSERT_EQ(next, gone) << "the pool hands the entity out again";
    t.battle.step(3);
    // If the old message were matched by its pointer alone, the new enemy would be at 10 - 20 =
    // -10 and dead.
    EXPECT_EQ(Targets::health(*next), 10);
    EXPECT_EQ(TestEnemies::state(*next), EnemyCom::UPDATE);
    EXPECT_EQ(BattleServices::kills, 0);
    EXPECT_TRUE(t.made.calls.empty());

    t.hit(next, 20);  // a message about the new actor reaches it
    t.battle.step();
    EXPECT_EQ(TestEnemies::state(*next), EnemyCom::DEAD);
}

TEST(EnemyDamagedSystem, AMessageAboutAnIncompleteEnemyIsDropped) {
    struct Case {
        const char* what;
        void (*strip)(Entity&);
    };
    const Case cases[] = {
        {"no health", [](Entity& e) { e.remove<HealthCom>(); }},
        {"no enemy record", [](Entity& e) { e.remove<EnemyCom>(); }},
        {"no body", [](Entity& e) { e.remove<BodyCom>(); }},
        {"no state machine", [](Entity& e) { e.get<EnemyCom>()->state = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Targets t;
        Entity* zombie = t.enemies.add(100, 100, 10, 1);
        c.strip(*zombie);
        // Critical and lethal on purpose, so that a message wrongly acted on would leave a label
        // or a kill behind.
        t.hit(zombie, 20, true);
        // A message without an entity has to be dropped just the same; three frames are enough for
        // both messages.
        t.hit(nullptr, 20, true);
        t.battle.step(3);
        EXPECT_EQ(BattleServices::kills, 0);
        EXPECT_TRUE(t.made.calls.empty());
        // The case without health has nothing to compare, so Targets::health cannot be used here.
        if (HealthCom* health = zombie->get<HealthCom>()) {
            EXPECT_EQ(health->current, 10);
        }
    }
}

}  // namespace
