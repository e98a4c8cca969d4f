/*
 * Lets spawner enemies release others on a timer, choosing the type by weighted draw. update
 * advances each spawner's timer and calls spawnEnemy when the interval is reached; spawnEnemy
 * draws the type and has the factories make the enemy and a puff at the same spot.
 */
#include "game/battle/actors/systems/EnemySpawnerBehaviourSystem.h"

#include <cstddef>

#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemySpawnerBehaviourCom.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/effects/SporeSpawnEffect.h"
#include "platform/physics/PhysicsBody.h"

namespace {

struct SpawnerNode : Node {
    EnemySpawnerBehaviourCom* spawner = nullptr;
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&SpawnerNode::spawner, &SpawnerNode::body>();
    }
};

// The release puff drifts upwards.
constexpr double SPAWN_EFFECT_DX = 0;
constexpr double SPAWN_EFFECT_DY = -10;

}  // namespace

void EnemySpawnerBehaviourSystem::addToEngine(EntityEngine* engine) {
    _spawners = engine->getNodeList<SpawnerNode>();
}

void EnemySpawnerBehaviourSystem::update(double time) {
    if (!PlayerDamagedSystem::isAlive)
        return;
    for (Node* n = _spawners->head; n; n = n->next) {
        EnemySpawnerBehaviourCom& spawner = *static_cast<SpawnerNode*>(n)->spawner;
        spawner.elapsed += time;
        if (spawner.elapsed >= spawner.currentInterval) {
            // Reset to zero instead of reduced by the interval, so a long frame yields one enemy
            // per spawner and the excess time is lost.
            spawner.elapsed = 0;
            spawnEnemy(n);
        }
    }
}

void EnemySpawnerBehaviourSystem::spawnEnemy(Node* n) {
    auto* node = static_cast<SpawnerNode*>(n);
    const EnemySpawnerBehaviourCom& spawner = *node->spawner;
    // Guards the index below too, since even the fallback index 0 needs one entry.
    if (spawner.enemyTypes.empty())
        return;
    double total = 0;
    for (double weight : spawner.percents)
        total += weight;
    // With weights 70 and 30 the total is 100: a draw of 70 stops at index 0, whose running sum is
    // 70, while 71 goes on to index 1, whose sum is 100.
    const double r = Random::randomMinMax(0, total);
    std::size_t chosen = 0;
    double sum = 0;
    for (std::size_t i = 0; i < spawner.percents.size(); ++i) {
        sum += spawner.percents[i];
        if (sum >= r) {
            chosen = i;
            break;
        }
    }
    // The weights and the types are separate lists; a weight without a matching type falls back to
    // the first type.
    if (chosen >= spawner.enemyTypes.size())
        chosen = 0;

    const platform::PhysicsBody& body = *node->body->instance;
    const double x = body.x();
    const double y = body.y();
    Factories& factories = *ActorServices::factories();
    factories.createEnemy(spawner.enemyTypes[chosen], x, y);
    factories.createEffect(TemplateType::of<SporeSpawnEffect>(), x, y, SPAWN_EFFECT_DX, SPAWN_EFFECT_DY);
}
