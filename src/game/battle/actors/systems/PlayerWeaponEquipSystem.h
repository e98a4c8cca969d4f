#pragma once
// Readies a newly equipped weapon and idles a replaced one.
//
// When the survivor has a complete set of weapon components (PlayerCom, WeaponCom, FireRateCom, AmmoCom):
// the view takes the weapon (torso in its idle pose), the magazine is filled, the first shot is due at
// once (a fire timer at 1 / fireRate, without a step), the range ring takes the weapon's range and the
// weapon's machine goes to "idle". When the set breaks up (a component replaced by another weapon's, or
// the survivor gone), the leaving weapon's machine goes to "idle", which takes its attack or reload tag
// off the survivor. Equipping adds the three components one by one, so the set breaks up and forms again
// once per component; it ends with the new weapon ready. No update of its own.
#include "framework/entities/System.h"

class PlayerWeaponEquipSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;

private:
    struct EquippedNode;

    void onEquipped(EquippedNode* node);
    void onUnequipped(EquippedNode* node);
};
