#pragma once
// Biters bite the player when close: at most one PlayerDamagedMessage a second each.
//
// Nothing at all while the survivor is dead (PlayerDamagedSystem::isAlive false). For each biter:
// attackElapsed += time; once it is above 1 s and the squared distance to the player (_dist2ToPlayer) is
// within attackRange2, attackElapsed = 0 and a PlayerDamagedMessage from the pool (damage attackDamage,
// player _player) is queued on the battle's message buffer. Time out of range counts too, so an enemy
// that chased for more than a second bites on arrival.
#include "framework/entities/System.h"

class NodeList;

class EnemyAttackBehaviourSystem : public System {
public:
    static constexpr double ATTACK_INTERVAL = 1;  // seconds; a bite needs more than this

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    NodeList* _biters = nullptr;
};
