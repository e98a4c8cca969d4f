/*
 * Builds a weapon pickup: in place of a flag, the callback stores the template type of Pistol in
 * weaponType, so no weapon is made here.
 */
#include "game/battle/actors/templates/collectables/PistolCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"
#include "game/battle/actors/templates/weapons/Pistol.h"

Entity* PistolCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(
        x, y, "PickupPistol", [](CollectableCom& pickup) { pickup.weaponType = TemplateType::of<Pistol>(); });
}
