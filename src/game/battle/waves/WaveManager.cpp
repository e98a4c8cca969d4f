#include "game/battle/waves/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/math/Interpolation.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/effects/WaveEnded.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/Tweener.h"

namespace {
// Enemies come in just beyond the level's edges, the spawner inside it, away from the walls.
constexpr double OUTSIDE = 64;
constexpr double SPORE_MARGIN = 128;
constexpr double TWIN_CHANCE = 0.1;
constexpr double BUDGET_FACTOR = 1.25;
constexpr double PULSE_BIAS_RANGE = 0.8;
constexpr double WAVE_END_DELAY = 2;
}  // namespace

WaveManager::WaveManager(WaveData data) : _data(std::move(data)) {}

WaveManager::~WaveManager() {
    // The end of a wave is reported from a timer; a director that goes first takes its report along.
    _endTimer.stop();
}

void WaveManager::init() {
    // A wave buys up to its worth (at most endScore) and may go over it by one tick's buying: every
    // pick costs at least 1 point and a twin doubles it, so a tick buys at most twice its budget.
    const double mostPerTick = 2 * std::ceil(_data.mostExpensiveSpawn * BUDGET_FACTOR);
    _enemiesSpawned.clear();
    _enemiesSpawned.reserve(static_cast<std::size_t>(std::max(0.0, _data.endScore) + mostPerTick));
    _affordable.reserve(_data.enemies.size());
    _pulse.onTick().add(this, &WaveManager::onTick);
}

void WaveManager::nextWave() {
    _data.currentWave += 1;
    _data.isSpawningEnemies = true;
    _enemiesSpawned.clear();

    const double p = _data.percent();
    _pulseBias = Random::next() * PULSE_BIAS_RANGE;
    _spawnBias = 1 - _pulseBias;
    _pulseInterval = Interpolation::cosineInterpolate(_data.slowestSpawnInterval, _data.fastestSpawnInterval,
                                                      _pulseBias * p);
    _pointsToSpendNextSpawn = static_cast<int>(std::ceil(
        Interpolation::cosineInterpolate(_data.cheapestSpawn, _data.mostExpensiveSpawn, _spawnBias * p)));

    _pulse.clear();
    _pulse.setInterval(_pulseInterval);
    _pulse.start();
    onWaveStarted.dispatch(this);
}

void WaveManager::update(double time) {
    bool allDead = !_enemiesSpawned.empty();
    for (Entity* enemy : _enemiesSpawned) {
        if (enemy->has<HealthCom>()) {
            allDead = false;
            break;
        }
    }
    if (allDead && _stopEnemies) {
        _stopEnemies = false;
        _pulse.stop();
        endWave();
        _data.isSpawningEnemies = false;
        return;
    }
    _pulse.update(time);
}

void WaveManager::onTick(Pulse* /*pulse*/) {
    if (_stopEnemies) {
        return;
    }
    int budget = static_cast<int>(_pointsToSpendNextSpawn * BUDGET_FACTOR);
    const TemplateType spore = TemplateType::of<Spore>();
    do {
        _affordable.clear();
        int total = 0;
        for (const EnemySpawnData& row : _data.enemies) {
            if (row.cost <= budget && row.wave <= _data.currentWave) {
                _affordable.push_back(&row);
                total += row.cost;
            }
        }
        if (_affordable.empty()) {
            break;
        }
        // Each affordable row is picked with a weight of its own cost.
        const int r = static_cast<int>(Random::next() * total);
        const EnemySpawnData* picked = _affordable.back();
        int sum = 0;
        for (const EnemySpawnData* row : _affordable) {
            sum += row->cost;
            if (sum > r) {
                picked = row;
                break;
            }
        }
        budget -= picked->cost;
        spawnEnemy(picked->enemyTemplate);
        if (picked->enemyTemplate != spore && Random::next() <= TWIN_CHANCE) {
            spawnEnemy(picked->enemyTemplate);
            budget -= picked->cost;
        }
    } while (budget > 0);

    // Enemies that could not be made (no free body) are not counted: later ticks buy them again.
    if (static_cast<int>(_enemiesSpawned.size()) >= _data.calculateWorth()) {
        _stopEnemies = true;
    } else {
        _data.isSpawningEnemies = true;
    }
}

void WaveManager::spawnEnemy(const TemplateType& enemyTemplate) {
    const platform::Rect& level = ActorConstants::LEVEL_BOUNDS;
    double x = Random::next() < 0.5 ? -OUTSIDE : level.x + level.width + OUTSIDE;
    double y = Random::randomMinMax(-OUTSIDE, level.height + OUTSIDE);
    if (enemyTemplate == TemplateType::of<Spore>()) {
        x = Random::randomMinMax(SPORE_MARGIN, level.width - SPORE_MARGIN);
        y = Random::randomMinMax(SPORE_MARGIN, level.height - SPORE_MARGIN);
    }
    if (Entity* enemy = ActorServices::factories()->createEnemy(enemyTemplate, x, y)) {
        _enemiesSpawned.push_back(enemy);
    }
}

void WaveManager::endWave() {
    Entity* player = ActorServices::player;
    if (player != nullptr && player->has<BodyCom>()) {
        const platform::PhysicsBody* body = player->get<BodyCom>()->instance;
        Factories* factories = ActorServices::factories();
        factories->createExplosion(TemplateType::of<NukeExplosionEffect>(), body->x(), body->y());
        factories->createEffect(TemplateType::of<WaveEnded>(), body->x(), body->y(), 0, 0);
    }
    G::sound()->playFx(AssetsSound::WAVECOMPLETE);
    _endTimer = G::tweener()->delayedCall(WAVE_END_DELAY, [this]() {
        _enemiesSpawned.clear();
        onWaveEnded.dispatch(this);
    });
}
