// The battle's damage in a warm actor engine (the tests' actor-engine fixture on the virtual clock, with the
// baked assets and the primed pools): projectiles hitting enemies in the physics step, explosions hitting
// everything around them, the damage, hurt and coins handled one message a frame, and the survivor hurt.
// Each reports its heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/systems/EnemyDamagedSystem.h"
#include "game/battle/actors/systems/ExplosionSystem.h"
#include "game/battle/actors/systems/MoneyGainSystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/systems/ProjectileSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/effects/CriticalHit.h"
#include "game/battle/actors/templates/effects/FullScreenHurtEffect.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BattleTestActors.h"
#include "platform/physics/PhysicsBody.h"

namespace {

constexpr int ENEMIES = 20;
constexpr int HEALTH = 40;

// Twenty enemies in a ring around the survivor; every other frame a bullet flies into one of them, every
// thirty frames a burst goes off among them (hurting the survivor too). Enemies that die are put back on
// their feet, hurt ones back to "update", as the enemy states would.
struct Fight {
    Fight() {
        made.effect<CriticalHit>().effect<FullScreenHurtEffect>().decal<BloodSplat>().decal<BigBloodSplat>();
        survivor = battle.addPlayer(480, 320);
        survivor->get<HealthCom>()->current = 1 << 30;
        for (int i = 0; i < ENEMIES; ++i)
            ring.push_back(enemies.add(380 + 10 * i, 260 + (i % 2) * 120, HEALTH, 2));
        shot.name = "bullet";
        shot.force = 500;
        shot.direction = Point2D(0, 1);
        shot.damage = 9;
        shot.penetrationLimit = 0;
    }

    void frame() {
        ++_frame;
        if (_frame % 3 == 0) {
            const Entity& target = *ring[static_cast<std::size_t>(_frame / 3) % ring.size()];
            const platform::PhysicsBody& body = *target.get<BodyCom>()->instance;
            shot.x = body.x();
            shot.y = body.y();
            shot.isCritical = _frame % 12 == 0;
            battle.factories().createProjectile(TemplateType::of<Bullet>(), shot);
        }
        if (_burst) {
            _burst->destroy();
            _burst = nullptr;
        }
        if (_frame % 60 == 0)
            _burst = TestExplosions::add(battle, 430, 320, 15, 1, ExplosionCom::RADIUS_INDEX_BIG);
        battle.step();
        for (Entity* enemy : ring) {
            EntityStateMachine& state = *enemy->get<EnemyCom>()->state;
            if (state.currentStateName() == EnemyCom::DEAD)
                HealthCom::init(enemy->get<HealthCom>(), HEALTH);
            if (state.currentStateName() != EnemyCom::UPDATE)
                state.changeState(EnemyCom::UPDATE);
        }
        made.calls.clear();
    }

    ActorEngineFixture battle;
    ActorEngineFixture& started = battle.startWith(
        BodiesInTheWorld::before<ProjectileSystem, ExplosionSystem, EnemyDamagedSystem, PlayerDamagedSystem,
                                 MoneyGainSystem>());
    TestEnemies enemies{battle};
    StandInTemplates made{battle.factories()};
    std::vector<Entity*> ring;
    Entity* survivor = nullptr;
    ProjectileData shot;

private:
    int _frame = 0;
    Entity* _burst = nullptr;
};

void BM_DamageFrame(benchmark::State& state) {
    Fight fight;
    // Warm: the pools, the bodies and the tween slots, and the message queue at its longest (a burst on
    // a frame that has kills to pay for as well).
    for (int i = 0; i < 3000; ++i)
        fight.frame();
    const int killsBefore = BattleServices::kills;
    bench::AllocationScope allocations(state);
    for (auto _ : state)
        fight.frame();
    allocations.report();
    // The deaths show that the frames went through the whole road: hit, damage, death, coins.
    state.counters["kills_per_1000_frames"] =
        benchmark::Counter(1000.0 * (BattleServices::kills - killsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DamageFrame);

}  // namespace
