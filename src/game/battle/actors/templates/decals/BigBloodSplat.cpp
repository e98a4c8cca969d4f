/*
 * Lends createPool() its image list and, by reference, its counter, so that each create() moves
 * the next pool on by one image.
 */
#include "game/battle/actors/templates/decals/BigBloodSplat.h"

#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

const std::array<std::string_view, BigBloodSplat::MAX_INDEX> BigBloodSplat::IMAGES = {
    "BloodExplosion0", "BloodExplosion1", "BloodExplosion2"};

Entity* BigBloodSplat::create(double x, double y, double, double) {
    return DecalTemplateContext::createPool(x, y, IMAGES, _index, 1, 1.5);
}
