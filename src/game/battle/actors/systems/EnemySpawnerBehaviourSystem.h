#pragma once
// Spawner enemies release an enemy at their own position at a fixed interval.
//
// Nothing at all while the survivor is dead (PlayerDamagedSystem::isAlive false). For each spawner:
// elapsed += time; once elapsed >= currentInterval, elapsed = 0 and spawnEnemy picks one of enemyTypes by
// the weights in percents: r = randomMinMax(0, sum of the weights), a whole number; the first index whose
// running sum of weights reaches r, or index 0. The enemy is made at the body's position P, then a
// SporeSpawnEffect at P moving (0, -10). The wave director does not count these enemies.
// Its elapsed time stands still while the spawner is hurt (its behaviour component is off the entity).
#include "framework/entities/System.h"

class NodeList;
class Node;

class EnemySpawnerBehaviourSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    void spawnEnemy(Node* node);

    NodeList* _spawners = nullptr;
};
