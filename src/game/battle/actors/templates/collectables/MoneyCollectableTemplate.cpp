/*
 * Builds the pickup under the name "PickupXP2x"; the callback sets only the money flag, and the
 * amount is not chosen here.
 */
#include "game/battle/actors/templates/collectables/MoneyCollectableTemplate.h"

#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"

Entity* MoneyCollectableTemplate::create(double x, double y) {
    return CollectableTemplateContext::create(x, y, "PickupXP2x",
                                              [](CollectableCom& pickup) { pickup.money = true; });
}
