/*
 * Alternates between two pool images through createPool(), which advances _index itself.
 */
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"

#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

// MAX_INDEX must equal the number of names; a larger one would leave empty names in the array.
const std::array<std::string_view, BigMarthaBloodSplat::MAX_INDEX> BigMarthaBloodSplat::IMAGES = {
    "MarthaExplosion0", "MarthaExplosion1"};

Entity* BigMarthaBloodSplat::create(double x, double y, double, double) {
    return DecalTemplateContext::createPool(x, y, IMAGES, _index, 0.65, 1);
}
