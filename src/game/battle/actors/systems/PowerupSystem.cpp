/*
 * Two node lists follow the power-ups, and update only counts down their time and removes the
 * spent ones. The speed effect is applied and undone by the list's signals, so it ends correctly
 * whichever way the component goes. Turbo acts once on arrival, and its lasting effect is the
 * presence of its component, which the shooting system asks for.
 */
#include "game/battle/actors/systems/PowerupSystem.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/systems/SystemNodes.h"

struct PowerupSystem::SpeedNode : Node {
    PlayerCom* player = nullptr;
    SpeedPowerupCom* speed = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&SpeedNode::player, &SpeedNode::speed>();
    }
};

struct PowerupSystem::TurboNode : Node {
    PlayerCom* player = nullptr;
    TurboPowerupCom* turbo = nullptr;
    WeaponCom* weapon = nullptr;
    AmmoCom* ammo = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&TurboNode::player, &TurboNode::turbo, &TurboNode::weapon,
                                 &TurboNode::ammo>();
    }
};

void PowerupSystem::addToEngine(EntityEngine* engine) {
    _speeds = engine->getNodeList<SpeedNode>();
    _speeds->nodeAdded.add(this, &PowerupSystem::onSpeedAdded);
    _speeds->nodeRemoved.add(this, &PowerupSystem::onSpeedRemoved);
    _turbos = engine->getNodeList<TurboNode>();
    _turbos->nodeAdded.add(this, &PowerupSystem::onTurboAdded);
}

void PowerupSystem::onSpeedAdded(SpeedNode* node) {
    // Example: a speed of 200 with an increase of 1.5 becomes 300, and the division on removal
    // brings back 200.
    node->player->movementSpeed *= node->speed->increase;
}

void PowerupSystem::onSpeedRemoved(SpeedNode* node) {
    // This relies on increase being nonzero and unchanged since it was applied.
    node->player->movementSpeed /= node->speed->increase;
}

void PowerupSystem::onTurboAdded(TurboNode* node) {
    // The reload system fills the magazine only when its clock runs out, so a reload cut short
    // below needs its rounds from here.
    if (node->weapon->data)
        node->ammo->remaining = node->weapon->data->magSize;
    EntityStateMachine* state = node->weapon->state;
    // Only a reload is interrupted; a weapon that is attacking keeps its state.
    if (state && state->currentStateName() == WeaponCom::STATE_RELOAD)
        state->changeState(WeaponCom::STATE_IDLE);
}

void PowerupSystem::update(double time) {
    forEachNode<SpeedNode>(_speeds, [time](SpeedNode& node) {
        node.speed->ttl -= time;
        // Removing the component breaks up the node, and onSpeedRemoved then restores
        // movementSpeed; nothing is undone in this loop.
        if (node.speed->ttl <= 0)
            node.entity->remove<SpeedPowerupCom>();
    });
    // Turbo has no removal handler, as there is nothing to reverse: the rounds it gave are kept.
    forEachNode<TurboNode>(_turbos, [time](TurboNode& node) {
        node.turbo->ttl -= time;
        if (node.turbo->ttl <= 0)
            node.entity->remove<TurboPowerupCom>();
    });
}
