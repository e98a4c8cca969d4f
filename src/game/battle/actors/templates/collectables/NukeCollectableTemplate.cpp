/*
 * Gives the shared builder "PickupNuke" and a callback that raises the nuke flag; nothing goes off
 * when the pickup is created.
 */
#include "game/battle/actors/templates/collectables/NukeCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"

Entity* NukeCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(x, y, "PickupNuke",
                                              [](CollectableCom& pickup) { pickup.nuke = true; });
}
