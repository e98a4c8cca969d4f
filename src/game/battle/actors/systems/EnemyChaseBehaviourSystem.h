#pragma once
// Chasers run straight at their player and turn toward where they run.
//
// Nothing at all while the survivor is dead (PlayerDamagedSystem::isAlive false). For each chaser with a
// player (EnemyPerceptionCom::_player, set by the targeting pass earlier in the frame):
//   1. speed = movementSpeed, times 0.75 below 30 % of its maximum health;
//   2. the body's velocity = _vectorToPlayer normalised times the speed (set every frame);
//   3. the body turns by the wrapped difference between the velocity's angle and its rotation, times
//      time times rotationMulti;
//   4. EnemyCom::rotation takes the body's rotation, so the view turns with it.
// A chaser without a player keeps its last velocity, which the world's drag slows.
#include "framework/entities/System.h"

class NodeList;

class EnemyChaseBehaviourSystem : public System {
public:
    static constexpr double WOUNDED_HEALTH = 0.3;  // share of the maximum below which it slows
    static constexpr double WOUNDED_SPEED = 0.75;  // its speed factor then

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    NodeList* _chasers = nullptr;
};
