#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"

#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

const std::array<std::string_view, BigMarthaBloodSplat::MAX_INDEX> BigMarthaBloodSplat::IMAGES = {"MarthaExplosion0", "MarthaExplosion1"};

Entity* BigMarthaBloodSplat::create(double x, double y, double, double) {
    const std::string_view image = IMAGES[_index];
    _index = (_index + 1) % MAX_INDEX;
    const double rotation = Random::next() * Angle::TWO_PI;
    const double scale = Random::randomMinMax(0.65, 1);
    return DecalTemplateContext::create(x, y, rotation, image, scale, 0.25);
}
