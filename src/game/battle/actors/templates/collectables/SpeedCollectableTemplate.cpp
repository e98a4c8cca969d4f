/*
 * Passes "PickupSpeed" to the shared builder with a callback that sets the speed flag; the factor
 * and duration are not set here.
 */
#include "game/battle/actors/templates/collectables/SpeedCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"

Entity* SpeedCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(x, y, "PickupSpeed",
                                              [](CollectableCom& pickup) { pickup.speed = true; });
}
