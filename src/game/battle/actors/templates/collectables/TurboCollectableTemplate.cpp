/*
 * Passes "PickupTurbo" to the shared builder with a callback that sets the turbo flag and leaves
 * the other CollectableCom fields alone.
 */
#include "game/battle/actors/templates/collectables/TurboCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"

Entity* TurboCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(x, y, "PickupTurbo",
                                              [](CollectableCom& pickup) { pickup.turbo = true; });
}
