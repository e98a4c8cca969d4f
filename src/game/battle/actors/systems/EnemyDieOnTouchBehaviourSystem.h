#pragma once
// Exploders blow themselves up when close to the player.
//
// Nothing at all while the survivor is dead (PlayerDamagedSystem::isAlive false). For each exploder:
// attackElapsed += time; once it is above 1 s and the squared distance to the player is within
// attackRange2, attackElapsed = 0 and the enemy's machine changes to "dead". EnemyStatesSystem makes the
// blast and the rest of the death at its next update. No EnemyDeadMessage: such a death counts no kill
// and pays nothing.
#include "framework/entities/System.h"

class NodeList;

class EnemyDieOnTouchBehaviourSystem : public System {
public:
    static constexpr double ARM_TIME = 1;  // seconds; the test needs more than this

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    NodeList* _exploders = nullptr;
};
