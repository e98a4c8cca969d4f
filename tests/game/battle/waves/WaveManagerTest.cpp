// The wave director in an actor engine: what each pulse buys and where it places it (the template
// registry's enemy kinds stood in for by probes that make bare enemies), and how a wave ends.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AssetsSound.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/effects/WaveEnded.h"
#include "game/battle/actors/templates/enemies/ArmouredBrute.h"
#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"
#include "game/battle/actors/templates/enemies/ArmouredZombie.h"
#include "game/battle/actors/templates/enemies/Brute.h"
#include "game/battle/actors/templates/enemies/FatMartha.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "game/battle/support/EnemyBattle.h"
#include "game/battle/waves/WaveManager.h"
#include "platform/sound/SoundManager.h"

namespace {

// A bought enemy as the director sees it: alive while its entity has a HealthCom.
Entity* bareEnemy(double, double) {
    Entity* enemy = ActorServices::engine()->createPoolableEntity();
    enemy->add(enemy->createComponent<HealthCom>());
    return enemy;
}

// The seven rows of the enemy table, in its order.
const std::vector<TemplateType>& enemyKinds() {
    static const std::vector<TemplateType> kinds = {
        TemplateType::of<Zombie>(),           TemplateType::of<Brute>(),
        TemplateType::of<FatMartha>(),        TemplateType::of<Spore>(),
        TemplateType::of<ArmouredZombie>(),   TemplateType::of<ArmouredBrute>(),
        TemplateType::of<ArmouredFatMartha>()};
    return kinds;
}

// An actor engine whose seven enemy kinds are bare enemies, and the battle's wave director over it.
struct Waves {
    explicit Waves(int seed) : battle(seed), waves(WaveData::battleSettings()) {
        battle.start<>();
        TemplateProbes& probes = battle.probes();
        probes.enemy<Zombie>(bareEnemy);
        probes.enemy<Brute>(bareEnemy);
        probes.enemy<FatMartha>(bareEnemy);
        probes.enemy<Spore>(bareEnemy);
        probes.enemy<ArmouredZombie>(bareEnemy);
        probes.enemy<ArmouredBrute>(bareEnemy);
        probes.enemy<ArmouredFatMartha>(bareEnemy);
        waves.init();
        waves.onWaveStarted.add([this](WaveManager*) { ++started; });
        waves.onWaveEnded.add([this](WaveManager*) { ++ended; });
    }
    // The enemies bought so far.
    std::vector<TemplateCall> bought() const {
        std::vector<TemplateCall> enemies;
        for (const TemplateCall& call : battle.probes().calls)
            for (const TemplateType& kind : enemyKinds())
                if (call.type == kind)
                    enemies.push_back(call);
        return enemies;
    }
    // The battle's frame: the director while the actor space runs, then the space and the tweens.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (battle.fixture.space().isActive())
                waves.update(TestWorld::FRAME_MS * 0.001);
            battle.step();
        }
    }
    // Ticks until the wave has bought its worth, one frame apart (at most a minute of battle time).
    void buyOut() {
        for (int i = 0; i < 600 && waves.data().isSpawningEnemies && !boughtOut(); ++i)
            waves.update(0.1);
    }
    bool boughtOut() {
        const std::size_t before = bought().size();
        if (before < static_cast<std::size_t>(waves.data().calculateWorth()))
            return false;
        waves.update(10);  // a further tick buys nothing once the worth is bought
        return bought().size() == before;
    }
    void killAll() {
        for (Entity* entity : battle.fixture.engine().entities())
            if (entity->has<HealthCom>() && entity != ActorServices::player)
                entity->destroy();
    }

    EnemyBattle battle;
    WaveManager waves;
    int started = 0;
    int ended = 0;
};

struct Placed {
    TemplateType kind;
    double x, y;
};

void expectBought(const std::vector<TemplateCall>& calls, const std::vector<Placed>& expected) {
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].type, expected[i].kind) << "enemy " << i;
        EXPECT_EQ(calls[i].x, expected[i].x) << "enemy " << i;
        EXPECT_EQ(calls[i].y, expected[i].y) << "enemy " << i;
    }
}

// Wave 1 from start index 10: the pulse draw (0.59) gives an interval of 5.9945 s and 3 points, a budget
// of 3 a tick. Each pick draws the row (Zombie alone), the side (below 0.5: left), the height
// (randomMinMax(-64, 704)) and the twin (0.1 or less): the first tick's third zombie has a twin (0.05),
// so the tick buys 4; the second buys 3, which passes the worth of 5, and the wave buys no more.
TEST(WaveManager, WaveOneBuysTheZombiesTheDrawsGiveAndPlacesThemBesideTheLevel) {
    Waves w(10);
    w.waves.nextWave();
    EXPECT_EQ(w.started, 1);
    EXPECT_EQ(w.waves.data().currentWave, 1);
    EXPECT_TRUE(w.waves.data().isSpawningEnemies);
    EXPECT_EQ(Random::cursor(), 11);

    const TemplateType zombie = TemplateType::of<Zombie>();
    w.waves.update(5.994);
    EXPECT_TRUE(w.bought().empty()) << "one whole interval before the first tick";
    w.waves.update(0.001);
    expectBought(w.bought(),
                 {{zombie, 1024, 382}, {zombie, 1024, 681}, {zombie, 1024, 481}, {zombie, -64, 620}});

    w.waves.update(5.99);
    EXPECT_EQ(w.bought().size(), 4u);
    w.waves.update(0.01);
    expectBought(w.bought(), {{zombie, 1024, 382},
                              {zombie, 1024, 681},
                              {zombie, 1024, 481},
                              {zombie, -64, 620},
                              {zombie, 1024, 235},
                              {zombie, -64, 258},
                              {zombie, 1024, 320}});
    EXPECT_EQ(Random::cursor(), 37) << "1 + 4 + 4 + 4 + 2 + 4 + 4 + 4 draws";

    w.waves.update(12);
    EXPECT_EQ(w.bought().size(), 7u) << "bought out: later ticks buy nothing";
    EXPECT_EQ(Random::cursor(), 37);
    EXPECT_TRUE(w.waves.data().isSpawningEnemies);
}

// Whatever the start index, a wave's first tick buys only rows eligible by then; over the 100 start
// indices every eligible row turns up, except Spore: eligible from wave 8, it costs 15, and a tick's
// budget reaches 15 only from wave 11 on. Every enemy is placed just beside the level, a Spore inside it.
TEST(WaveManager, ATickBuysOnlyRowsEligibleInItsWave) {
    for (int wave = 1; wave <= 20; ++wave) {
        SCOPED_TRACE(wave);
        std::set<const std::type_info*> expected;
        const WaveData table = WaveData::battleSettings();
        for (const EnemySpawnData& row : table.enemies)
            if (row.wave <= wave && !(row.enemyTemplate == TemplateType::of<Spore>() && wave < 11))
                expected.insert(row.enemyTemplate.type());

        std::set<const std::type_info*> seen;
        Waves w(0);
        for (int start = 0; start < Random::SIZE; ++start) {
            Random::setCursor(start);
            w.battle.probes().calls.clear();
            w.waves.data().currentWave = wave - 1;
            w.waves.nextWave();
            while (w.bought().empty())
                w.waves.update(0.5);
            for (const TemplateCall& call : w.bought()) {
                seen.insert(call.type.type());
                if (call.type == TemplateType::of<Spore>()) {
                    EXPECT_TRUE(call.x >= 128 && call.x <= 832 && call.y >= 128 && call.y <= 512)
                        << call.x << ", " << call.y;
                } else {
                    EXPECT_TRUE(call.x == -64 || call.x == 1024) << call.x;
                    EXPECT_TRUE(call.y >= -64 && call.y <= 704) << call.y;
                }
            }
            w.battle.fixture.engine().removeAllEntities();
        }
        EXPECT_EQ(seen, expected);
    }
}

// Wave 13 from start index 66: 12 points, a budget of 15, and the pick is Spore, which spends it all. A
// twin would be drawn next (the table's 0.09 would give one), but a Spore never has a twin: the tick
// takes exactly five draws (the row, the side and the height, then its place inside the level).
TEST(WaveManager, ASporeNeverHasATwinAndIsPlacedInsideTheLevel) {
    Waves w(66);
    w.waves.data().currentWave = 12;
    w.waves.nextWave();
    while (w.bought().empty())
        w.waves.update(0.5);
    expectBought(w.bought(), {{TemplateType::of<Spore>(), 480, 154}});
    EXPECT_EQ(Random::cursor(), 66 + 1 + 5);
    EXPECT_EQ(Random::entry(Random::cursor() + 1), 0.09);
}

// The wave ends at the director's first update after its last bought enemy died, not before; the
// battle's explosion and banner come at the survivor, with "WaveComplete"; onWaveEnded follows 2 s later
// on the tweening library's clock, which runs on while the actor space is paused.
TEST(WaveManager, AWaveEndsTwoSecondsAfterItsLastBoughtEnemyDied) {
    for (bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer ? "with the survivor" : "after the survivor died");
        Waves w(10);
        if (withPlayer)
            w.battle.fixture.addPlayer(300, 200);
        platform::SoundManager& sound = w.battle.fixture.world().sound();
        w.waves.nextWave();
        w.frames(300);
        EXPECT_FALSE(sound.isPlaying(AssetsSound::WAVECOMPLETE)) << "nothing ends before the first tick";
        w.buyOut();
        ASSERT_EQ(w.bought().size(), 7u);

        std::vector<Entity*> enemies;
        for (Entity* entity : w.battle.fixture.engine().entities())
            if (entity != ActorServices::player)
                enemies.push_back(entity);
        for (std::size_t i = 0; i + 1 < enemies.size(); ++i)
            enemies[i]->destroy();
        w.frames(10);
        EXPECT_TRUE(w.waves.data().isSpawningEnemies) << "one of them still lives";

        enemies.back()->destroy();
        EXPECT_FALSE(sound.isPlaying(AssetsSound::WAVECOMPLETE));
        w.frames(1);
        EXPECT_FALSE(w.waves.data().isSpawningEnemies);
        EXPECT_TRUE(sound.isPlaying(AssetsSound::WAVECOMPLETE));
        const std::vector<TemplateCall> nukes = w.battle.probes().of<NukeExplosionEffect>();
        const std::vector<TemplateCall> banners = w.battle.probes().of<WaveEnded>();
        ASSERT_EQ(nukes.size(), withPlayer ? 1u : 0u);
        ASSERT_EQ(banners.size(), withPlayer ? 1u : 0u);
        if (withPlayer) {
            EXPECT_NEAR(nukes[0].x, 300, 1e-3);
            EXPECT_NEAR(nukes[0].y, 200, 1e-3);
            EXPECT_NEAR(banners[0].x, 300, 1e-3);
            EXPECT_NEAR(banners[0].y, 200, 1e-3);
            EXPECT_EQ(banners[0].dx, 0);
            EXPECT_EQ(banners[0].dy, 0);
        }

        w.battle.fixture.space().setActive(false);  // the wave's end pauses nothing of its own timer
        w.frames(123);
        EXPECT_EQ(w.ended, 0);
        w.frames(2);
        EXPECT_EQ(w.ended, 1) << "2 s after the end was found";
        w.battle.fixture.space().setActive(true);
        w.frames(600);
        EXPECT_EQ(w.ended, 1) << "the list was emptied: an empty list is never all dead";
        EXPECT_EQ(w.battle.probes().count<WaveEnded>(), withPlayer ? 1 : 0);
    }
}

// Entities are pooled: a bought enemy's entity handed out again for a new enemy (one a spawner released,
// say) counts as alive again while that enemy lives.
TEST(WaveManager, ABoughtEnemysEntityHandedOutAgainCountsAsAlive) {
    Waves w(10);
    w.waves.nextWave();
    w.buyOut();
    w.killAll();
    Entity* again = bareEnemy(0, 0);  // the pool hands out the entity it got back last
    w.battle.fixture.engine().addEntity(again);
    w.frames(300);
    EXPECT_TRUE(w.waves.data().isSpawningEnemies);
    again->destroy();
    w.frames(1);
    EXPECT_FALSE(w.waves.data().isSpawningEnemies);
}

}  // namespace
