#include "game/battle/actors/templates/decals/BigBloodSplat.h"

#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

const std::array<std::string_view, BigBloodSplat::MAX_INDEX> BigBloodSplat::IMAGES = {"BloodExplosion0", "BloodExplosion1", "BloodExplosion2"};

Entity* BigBloodSplat::create(double x, double y, double, double) {
    const std::string_view image = IMAGES[_index];
    _index = (_index + 1) % MAX_INDEX;
    const double rotation = Random::next() * Angle::TWO_PI;
    const double scale = Random::randomMinMax(1, 1.5);
    return DecalTemplateContext::create(x, y, rotation, image, scale, 0.25);
}
