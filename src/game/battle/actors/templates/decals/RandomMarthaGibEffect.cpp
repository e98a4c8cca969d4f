/*
 * Throws a gib that has a single fixed image, so no counter is needed, with MarthaBloodSplat as
 * its trail type.
 */
#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"

#include "game/battle/actors/templates/decals/GibsContext.h"
#include "game/battle/actors/templates/decals/MarthaBloodSplat.h"

Entity* RandomMarthaGibEffect::create(double x, double y, double, double) {
    return GibsContext::create(x, y, "MarthaGib", TemplateType::of<MarthaBloodSplat>());
}
