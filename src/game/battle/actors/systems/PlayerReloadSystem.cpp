/*
 * A clock is kept on the reload component, and the node list's signals mark where it starts and
 * ends. The added handler resets the clock and turns the indicators on, update advances it, and
 * the removed handler turns the indicators off. Completion therefore only fills the magazine and
 * changes the weapon's state; leaving that state is what clears the display.
 */
#include "game/battle/actors/systems/PlayerReloadSystem.h"

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/components/WeaponReloadStateCom.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "game/battle/ui/UiModel.h"
#include "platform/sound/SoundManager.h"

struct PlayerReloadSystem::ReloadNode : Node {
    WeaponCom* weapon = nullptr;
    PlayerCom* player = nullptr;
    WeaponReloadStateCom* reload = nullptr;
    AmmoCom* ammo = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&ReloadNode::weapon, &ReloadNode::player, &ReloadNode::reload,
                                 &ReloadNode::ammo>();
    }
};

void PlayerReloadSystem::addToEngine(EntityEngine* engine) {
    _reloads = engine->getNodeList<ReloadNode>();
    _reloads->nodeAdded.add(this, &PlayerReloadSystem::onReloadStarted);
    _reloads->nodeRemoved.add(this, &PlayerReloadSystem::onReloadEnded);
}

void PlayerReloadSystem::showReloading(ReloadNode& node, bool reloading) {
    // The player's model and the interface model are each optional, so one can be missing while
    // the other still updates.
    if (node.player->model)
        node.player->model->reloading.setValue(reloading);
    if (UiModel* model = BattleServices::uiModel())
        model->reloading.setValue(reloading);
}

void PlayerReloadSystem::onReloadStarted(ReloadNode* node) {
    node->reload->elapsed = 0;
    // A weapon without data gets length 0, so its first update with a time of 0 or more ends the
    // reload and leaves the rounds as they were.
    node->reload->target = node->weapon->data ? node->weapon->data->reloadTime : 0;
    showReloading(*node, true);
    if (platform::SoundManager* sound = G::sound())
        sound->playFx(AssetsSound::RELOAD);
}

void PlayerReloadSystem::onReloadEnded(ReloadNode* node) {
    showReloading(*node, false);
}

void PlayerReloadSystem::update(double time) {
    forEachNode<ReloadNode>(_reloads, [time](ReloadNode& node) {
        node.reload->elapsed += time;
        // Example: with a target of 1.5 and steps of 0.5, the third update reaches 1.5 and
        // completes.
        if (node.reload->elapsed < node.reload->target)
            return;
        // The rounds are written before the state change, because leaving "reload" takes this node
        // apart.
        if (node.weapon->data)
            node.ammo->remaining = node.weapon->data->magSize;
        if (node.weapon->state)
            node.weapon->state->changeState(WeaponCom::STATE_IDLE);
    });
}
