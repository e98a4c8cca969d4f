/*
 * Builds a weapon pickup named "PickupShotgun"; its callback records which weapon it stands for as
 * a template type, not as a Shotgun object.
 */
#include "game/battle/actors/templates/collectables/ShotgunCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"

Entity* ShotgunCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(x, y, "PickupShotgun", [](CollectableCom& pickup) {
        pickup.weaponType = TemplateType::of<Shotgun>();
    });
}
