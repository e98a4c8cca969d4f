/*
 * Queues bites on the player for enemies whose bite timer has run long enough while the player is
 * in range. Each update walks the biter list and leaves both the timer and the range test to
 * EnemyCloseRange::isDue. No health changes here: a bite is only a message on the battle's buffer.
 */
#include "game/battle/actors/systems/EnemyAttackBehaviourSystem.h"

#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyAttackWhenCloseCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/systems/EnemyCloseRange.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"

namespace {

struct BiterNode : Node {
    EnemyPerceptionCom* perception = nullptr;
    EnemyAttackWhenCloseCom* attack = nullptr;
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&BiterNode::perception, &BiterNode::attack, &BiterNode::body>();
    }
};

}  // namespace

void EnemyAttackBehaviourSystem::addToEngine(EntityEngine* engine) {
    _biters = engine->getNodeList<BiterNode>();
}

void EnemyAttackBehaviourSystem::update(double time) {
    // Returning before the walk also freezes the bite timers while the player is dead.
    if (!PlayerDamagedSystem::isAlive)
        return;
    for (Node* n = _biters->head; n; n = n->next) {
        auto* node = static_cast<BiterNode*>(n);
        EnemyAttackWhenCloseCom& attack = *node->attack;
        // With attackElapsed at 0.9 and a time of 0.2, the timer reaches 1.1 and a bite is due in
        // range; the extra 0.1 is dropped by the reset.
        if (EnemyCloseRange::isDue(attack.attackElapsed, time, ATTACK_INTERVAL,
                                   node->perception->_dist2ToPlayer, attack.attackRange2)) {
            auto* bite = G::pool()->fetch<PlayerDamagedMessage>();
            bite->damage = attack.attackDamage;
            bite->player = node->perception->_player;
            BattleServices::messages()->enqueue(bite);
        }
    }
}
