/*
 * Sets off enemies that blow up near the player by changing their state machine to dead.
 * EnemyCloseRange::isDue keeps each timer and tests the range, and the blast itself is made later
 * from that state.
 */
#include "game/battle/actors/systems/EnemyDieOnTouchBehaviourSystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/NodeList.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDieWhenCloseCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/systems/EnemyCloseRange.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"

namespace {

struct ExploderNode : Node {
    EnemyPerceptionCom* perception = nullptr;
    EnemyCom* enemy = nullptr;
    EnemyDieWhenCloseCom* dieWhenClose = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&ExploderNode::perception, &ExploderNode::enemy,
                                 &ExploderNode::dieWhenClose>();
    }
};

}  // namespace

void EnemyDieOnTouchBehaviourSystem::addToEngine(EntityEngine* engine) {
    _exploders = engine->getNodeList<ExploderNode>();
}

void EnemyDieOnTouchBehaviourSystem::update(double time) {
    // The arming timers stand still too while the player is dead, as they advance only inside
    // isDue.
    if (!PlayerDamagedSystem::isAlive)
        return;
    for (Node* n = _exploders->head; n; n = n->next) {
        auto* node = static_cast<ExploderNode*>(n);
        EnemyDieWhenCloseCom& trigger = *node->dieWhenClose;
        // An exploder in range at exactly 1 s waits for another update, because the timer must
        // exceed ARM_TIME.
        if (EnemyCloseRange::isDue(trigger.attackElapsed, time, ARM_TIME, node->perception->_dist2ToPlayer,
                                   trigger.attackRange2))
            node->enemy->state->changeState(EnemyCom::DEAD);
    }
}
