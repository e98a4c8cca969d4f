/*
 * All the work hangs on one node list: a complete set of components readies the weapon, and a
 * broken set idles it. The values written here are the starting state that the shooting system
 * reads, so the two must agree on what the timer and its delta mean.
 */
#include "game/battle/actors/systems/PlayerWeaponEquipSystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/FireRateCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"

struct PlayerWeaponEquipSystem::EquippedNode : Node {
    PlayerCom* player = nullptr;
    WeaponCom* weapon = nullptr;
    FireRateCom* timer = nullptr;
    AmmoCom* ammo = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&EquippedNode::player, &EquippedNode::weapon, &EquippedNode::timer,
                                 &EquippedNode::ammo>();
    }
};

void PlayerWeaponEquipSystem::addToEngine(EntityEngine* engine) {
    NodeList* equipped = engine->getNodeList<EquippedNode>();
    equipped->nodeAdded.add(this, &PlayerWeaponEquipSystem::onEquipped);
    equipped->nodeRemoved.add(this, &PlayerWeaponEquipSystem::onUnequipped);
}

void PlayerWeaponEquipSystem::onEquipped(EquippedNode* node) {
    const auto& data = node->weapon->data;
    // A weapon without data is left as it is, its machine included.
    if (!data)
        return;
    PlayerCom& player = *node->player;
    if (player.rotation) {
        player.rotation->weapon = data;
        player.rotation->idle();
    }
    node->ammo->remaining = data->magSize;
    // The shooting system compares against the same expression, so the first shot passes at once:
    // a fireRate of 5 sets 0.2 against an interval of 0.2. The delta of 0 makes that shot
    // recoil-free if it comes before the timer steps.
    node->timer->elapsed = 1 / data->fireRate;
    node->timer->delta = 0;
    if (player.model)
        player.model->radius.setValue(data->range);
    if (node->weapon->state)
        node->weapon->state->changeState(WeaponCom::STATE_IDLE);
}

void PlayerWeaponEquipSystem::onUnequipped(EquippedNode* node) {
    // The node still points at the leaving weapon, so it is that weapon's machine that goes idle.
    if (node->weapon->state)
        node->weapon->state->changeState(WeaponCom::STATE_IDLE);
}
