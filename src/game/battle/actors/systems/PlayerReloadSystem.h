#pragma once
// Times the reload of the survivor's weapon while its machine is in "reload" (the node of WeaponCom,
// PlayerCom, WeaponReloadStateCom and AmmoCom exists only then).
//   - the reload starts: its clock at 0, its length the weapon's reloadTime; the range ring shows the
//     reload image and the heads-up display "-" for the rounds; the "Reload" sound plays;
//   - every update the clock runs; at the reload's length the magazine is full and the weapon idles;
//   - the reload ends by any road (done, turbo, weapon replaced, survivor gone): both indicators go off.
#include "framework/entities/System.h"

class NodeList;

class PlayerReloadSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct ReloadNode;

    void onReloadStarted(ReloadNode* node);
    void onReloadEnded(ReloadNode* node);
    static void showReloading(ReloadNode& node, bool reloading);

    NodeList* _reloads = nullptr;
};
