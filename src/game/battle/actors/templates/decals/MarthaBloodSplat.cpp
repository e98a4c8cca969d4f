/*
 * Makes a small splat that alternates between two images, passing the point, the direction and the
 * counter to createSplat() with 0.5 and 0.75 as scale bounds.
 */
#include "game/battle/actors/templates/decals/MarthaBloodSplat.h"

#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

const std::array<std::string_view, MarthaBloodSplat::MAX_INDEX> MarthaBloodSplat::IMAGES = {"MarthaSplat0",
                                                                                            "MarthaSplat1"};

Entity* MarthaBloodSplat::create(double x, double y, double dx, double dy) {
    return DecalTemplateContext::createSplat(x, y, dx, dy, IMAGES, _index, 0.5, 0.75);
}
