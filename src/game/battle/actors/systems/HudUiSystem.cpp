/*
 * Feeds the heads-up model in two ways. The survivor's values are polled by update through
 * copyPlayer, while the power-up flags change only on the added and removed signals of their
 * lists. The survivor's removal signal runs the same copy once more. Everything goes to the model
 * that BattleServices holds at that moment, and without one the values are dropped.
 */
#include "game/battle/actors/systems/HudUiSystem.h"

#include <algorithm>

#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/entities/NodeList.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/ui/UiModel.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"

struct HudUiSystem::PNode : Node {
    PlayerCom* player = nullptr;
    HealthCom* health = nullptr;
    WeaponCom* weapon = nullptr;
    AmmoCom* ammo = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&PNode::player, &PNode::health, &PNode::weapon, &PNode::ammo>();
    }
};

struct HudUiSystem::SNode : Node {
    SpeedPowerupCom* speed = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&SNode::speed>(); }
};

struct HudUiSystem::TNode : Node {
    TurboPowerupCom* turbo = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&TNode::turbo>(); }
};

void HudUiSystem::addToEngine(EntityEngine* engine) {
    _players = engine->getNodeList<PNode>();
    _speeds = engine->getNodeList<SNode>();
    _turbos = engine->getNodeList<TNode>();
    _players->nodeRemoved.add(this, &HudUiSystem::onPlayerRemoved);
    _speeds->nodeAdded.add(this, &HudUiSystem::onSpeedAdded);
    _speeds->nodeRemoved.add(this, &HudUiSystem::onSpeedRemoved);
    _turbos->nodeAdded.add(this, &HudUiSystem::onTurboAdded);
    _turbos->nodeRemoved.add(this, &HudUiSystem::onTurboRemoved);
}

void HudUiSystem::update(double /*time*/) {
    for (Node* node = _players->head; node; node = node->next)
        copyPlayer(*static_cast<PNode*>(node));
}

void HudUiSystem::copyPlayer(const PNode& node) {
    UiModel* model = BattleServices::uiModel();
    if (!model)
        return;
    const int max = node.health->max;
    // The upper limit is applied first and zero last: with a max of 100, a current of 120 shows
    // 100 and -5 shows 0.
    model->healthCurrent.setValue(std::max(0, std::min(node.health->current, max)));
    model->healthMax.setValue(max);
    // Without a save repository or a profile the model keeps the money it last showed.
    if (ProfileData* profile = G::save() ? G::save()->profile() : nullptr)
        model->money.setValue(profile->money());
    // A weapon component without data leaves the previous name in place.
    if (node.weapon->data)
        model->weapon.setValue(node.weapon->data->name);
    model->ammo.setValue(node.ammo->remaining);
}

void HudUiSystem::onPlayerRemoved(PNode* node) {
    // Reads the components through the node that is leaving, so the node's fields must still be
    // set while nodeRemoved is being announced.
    copyPlayer(*node);
}

namespace {
// The pointer to member picks the flag, so both power-ups share one check for a missing model.
void setFlag(BindableBoolean UiModel::*flag, bool value) {
    if (UiModel* model = BattleServices::uiModel())
        (model->*flag).setValue(value);
}
}  // namespace

void HudUiSystem::onSpeedAdded(SNode*) {
    setFlag(&UiModel::speedPowerup, true);
}

void HudUiSystem::onSpeedRemoved(SNode*) {
    setFlag(&UiModel::speedPowerup, false);
}

void HudUiSystem::onTurboAdded(TNode*) {
    setFlag(&UiModel::turboPowerup, true);
}

void HudUiSystem::onTurboRemoved(TNode*) {
    setFlag(&UiModel::turboPowerup, false);
}
