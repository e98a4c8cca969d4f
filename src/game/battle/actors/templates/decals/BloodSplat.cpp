/*
 * Passes the point, the direction, five images and the counter to createSplat(), which steps
 * _index through 0 to 4 and back to 0.
 */
#include "game/battle/actors/templates/decals/BloodSplat.h"

#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

const std::array<std::string_view, BloodSplat::MAX_INDEX> BloodSplat::IMAGES = {
    "BloodSplat0", "BloodSplat1", "BloodSplat2", "BloodSplat3", "BloodSplat4"};

Entity* BloodSplat::create(double x, double y, double dx, double dy) {
    return DecalTemplateContext::createSplat(x, y, dx, dy, IMAGES, _index, 0.5, 0.75);
}
