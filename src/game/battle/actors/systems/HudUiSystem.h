#pragma once
// The heads-up feed: copies the survivor's state into the heads-up model (BattleServices::uiModel()),
// which the heads-up display shows.
//   - every frame, for the survivor (an entity with PlayerCom, HealthCom, WeaponCom and AmmoCom):
//     healthCurrent (its health kept within 0..max), healthMax, money (the current profile's, read
//     through ProfileData::money(), which keeps it within 0..99999), weapon (the equipped weapon's
//     name) and ammo (rounds left in the magazine);
//   - once more when the survivor leaves the list (destroyed, or a component of the set replaced as
//     when a weapon is equipped), so the model keeps its last values: health 0 after a death;
//   - speedPowerup and turboPowerup follow the power-up components: set when one joins, cleared when
//     it leaves (a power-up picked up again replaces its component: cleared, then set at once).
// The model's values announce only real changes, so the display's texts change only then.
#include "framework/entities/System.h"

class Node;
class NodeList;

class HudUiSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct PNode;
    struct SNode;
    struct TNode;

    static void copyPlayer(const PNode& node);
    void onPlayerRemoved(PNode* node);
    void onSpeedAdded(SNode* node);
    void onSpeedRemoved(SNode* node);
    void onTurboAdded(TNode* node);
    void onTurboRemoved(TNode* node);

    NodeList* _players = nullptr;
    NodeList* _speeds = nullptr;
    NodeList* _turbos = nullptr;
};
