/*
 * Builds a weapon pickup whose callback writes the template type of Rifle into weaponType, which
 * tells it from the other weapon pickups.
 */
#include "game/battle/actors/templates/collectables/RifleCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"
#include "game/battle/actors/templates/weapons/Rifle.h"

Entity* RifleCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(
        x, y, "PickupRifle", [](CollectableCom& pickup) { pickup.weaponType = TemplateType::of<Rifle>(); });
}
