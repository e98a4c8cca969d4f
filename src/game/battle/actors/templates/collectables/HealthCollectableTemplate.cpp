/*
 * Hands the shared builder the point, the name "PickupHealth" and a callback that marks the
 * pickup's CollectableCom with the health flag.
 */
#include "game/battle/actors/templates/collectables/HealthCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"

Entity* HealthCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(x, y, "PickupHealth",
                                              [](CollectableCom& pickup) { pickup.health = true; });
}
