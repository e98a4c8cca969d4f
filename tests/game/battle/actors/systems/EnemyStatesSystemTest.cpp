// The enemies' states: the spawn delay, the one-frame hurt state, and deaths turned into their effects,
// coins and the throttled gib sound.
#include <gtest/gtest.h>

#include <vector>

#include "AssetsSound.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Random.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/systems/EnemyStatesSystem.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"
#include "game/battle/actors/templates/decals/RandomGibEffect.h"
#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"
#include "game/battle/actors/templates/effects/BloodExplosion.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"
#include "game/battle/support/EnemyBattle.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/sound/SoundManager.h"

namespace {

// Bodies in the physics world keep their state in the engine's single precision.
constexpr double NEAR = 1e-3;

platform::PhysicsBody& bodyOf(Entity* enemy) {
    return *enemy->get<BodyCom>()->instance;
}

// The spawn delay is 0.5 s of the system's time: 31 frames of 16 ms are 0.496 s, 32 are 0.512 s. The
// time a spawning enemy had before it joined does not count.
TEST(EnemyStatesSystem, TheSpawnDelayEndsInUpdateAfterItsTargetTime) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem>();
    Entity* zombie = battle.make(EnemyBattle::walkerKind(), 100, 100);
    zombie->get<EnemySpawnStateCom>()->elapsed = 0.45;
    battle.fixture.engine().addEntity(zombie);
    EXPECT_EQ(zombie->get<EnemySpawnStateCom>()->elapsed, 0);

    battle.step(31);
    EXPECT_EQ(EnemyBattle::state(zombie), EnemyCom::SPAWN);
    EXPECT_FALSE(zombie->has<EnemyChaseBehaviourCom>());
    battle.step();
    EXPECT_EQ(EnemyBattle::state(zombie), EnemyCom::UPDATE);
    EXPECT_TRUE(zombie->has<EnemyChaseBehaviourCom>());
    EXPECT_FALSE(zombie->has<EnemySpawnStateCom>());
}

// "hurt" lasts until the system's next update, whatever state it interrupted: an enemy hurt during its
// spawn delay comes back in "update", not in "spawn".
TEST(EnemyStatesSystem, AHurtEnemyIsBackInUpdateAtTheNextUpdate) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem>();
    Entity* spawning = battle.walker(100, 100);
    Entity* chasing = battle.walker(200, 100);
    EnemyBattle::changeState(chasing, EnemyCom::UPDATE);
    battle.step();
    EnemyBattle::changeState(spawning, EnemyCom::HURT);
    EnemyBattle::changeState(chasing, EnemyCom::HURT);

    battle.step();
    EXPECT_EQ(EnemyBattle::state(spawning), EnemyCom::UPDATE);
    EXPECT_EQ(EnemyBattle::state(chasing), EnemyCom::UPDATE);
}

// A death at P = (100, 200) with the body moving (30, -40): every effect at P going (-30, 40), the coins
// spread by the draws (x before y), the entity gone. The start index fixes the draws: a walker's gib count
// is randomMinMax(1, 3) drawn before its coins; an exploder draws for its coins only.
TEST(EnemyStatesSystem, ADeadEnemyTurnsIntoItsEffectsAndCoinsAndIsRemoved) {
    struct Coin {
        double x, y;
    };
    struct Case {
        const char* name;
        EnemyBattle::Kind kind;
        int seed;
        int gibs;
        std::vector<Coin> coins;
    };
    const std::vector<Case> cases = {
        {"walker, one gib", EnemyBattle::walkerKind(), 1, 1, {{101, 206}, {98, 202}}},
        {"walker, two gibs", EnemyBattle::walkerKind(), 0, 2, {{97, 205}, {102, 202}}},
        {"walker, three gibs", EnemyBattle::walkerKind(), 3, 3, {{98, 202}, {104, 203}}},
        {"exploder",
         EnemyBattle::exploderKind(),
         0,
         2,
         {{101, 201}, {101, 206}, {98, 202}, {104, 203}, {104, 207}, {101, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyBattle battle(c.seed);
        battle.start<EnemyStatesSystem>();
        Entity* enemy = battle.add(c.kind, 100, 200);
        bodyOf(enemy).setVelocity(30, -40);
        EnemyBattle::changeState(enemy, EnemyCom::DEAD);
        battle.step();

        const TemplateProbes& probes = battle.probes();
        const bool explodes = c.kind.explodes;
        const std::vector<TemplateCall> decals =
            explodes ? probes.of<BigMarthaBloodSplat>() : probes.of<BigBloodSplat>();
        const std::vector<TemplateCall> blasts =
            explodes ? probes.of<MarthaExplosionEffect>() : probes.of<BloodExplosion>();
        const std::vector<TemplateCall> gibs =
            explodes ? probes.of<RandomMarthaGibEffect>() : probes.of<RandomGibEffect>();
        const std::vector<TemplateCall> coins = probes.of<CoinEffect>();
        ASSERT_EQ(decals.size(), 1u);
        ASSERT_EQ(blasts.size(), 1u);
        ASSERT_EQ(static_cast<int>(gibs.size()), c.gibs);
        ASSERT_EQ(coins.size(), c.coins.size());
        EXPECT_EQ(probes.calls.size(), 2 + gibs.size() + coins.size()) << "nothing of the other kind";

        std::vector<TemplateCall> atP = {decals[0], blasts[0]};
        atP.insert(atP.end(), gibs.begin(), gibs.end());
        for (const TemplateCall& call : atP) {
            EXPECT_NEAR(call.x, 100, NEAR);
            EXPECT_NEAR(call.y, 200, NEAR);
        }
        std::vector<TemplateCall> moving = {decals[0]};
        moving.insert(moving.end(), gibs.begin(), gibs.end());
        moving.insert(moving.end(), coins.begin(), coins.end());
        if (!explodes)
            moving.push_back(blasts[0]);
        for (const TemplateCall& call : moving) {
            EXPECT_NEAR(call.dx, -30, NEAR);
            EXPECT_NEAR(call.dy, 40, NEAR);
        }
        for (std::size_t i = 0; i < coins.size(); ++i) {
            EXPECT_NEAR(coins[i].x, c.coins[i].x, NEAR) << "coin " << i;
            EXPECT_NEAR(coins[i].y, c.coins[i].y, NEAR) << "coin " << i;
        }
        EXPECT_EQ(Random::cursor(), c.seed + (explodes ? 0 : 1) + 2 * static_cast<int>(c.coins.size()));
        EXPECT_FALSE(enemy->has<HealthCom>()) << "destroyed: back in the pool without components";
        EXPECT_EQ(battle.fixture.engine().entityList.head, nullptr);
    }
}

// Deaths in one frame give one "Gib"; so does every death less than 500 ms after the last gib sound.
TEST(EnemyStatesSystem, TheGibSoundPlaysAtMostOnceIn500Milliseconds) {
    EnemyBattle battle;
    battle.start<EnemyStatesSystem>();
    platform::SoundManager& sound = battle.fixture.world().sound();
    battle.step(40);  // the clock is well past its first 500 ms, as in any battle
    auto kill = [&](int count) {
        for (int i = 0; i < count; ++i)
            EnemyBattle::changeState(battle.walker(100 + 20 * i, 100), EnemyCom::DEAD);
    };

    kill(3);
    battle.step();
    EXPECT_TRUE(sound.isPlaying(AssetsSound::GIB)) << "three deaths, one sound";
    sound.stopAll();

    battle.step(1, 300);
    kill(1);
    battle.step(1, 4);  // 304 ms after the sound
    EXPECT_FALSE(sound.isPlaying(AssetsSound::GIB));

    battle.step(1, 292);
    kill(1);
    battle.step(1, 4);  // 600 ms after the first sound
    EXPECT_TRUE(sound.isPlaying(AssetsSound::GIB));
}

}  // namespace
