#include "game/battle/actors/templates/decals/MarthaBloodSplat.h"

#include "framework/math/Random.h"
#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

const std::array<std::string_view, MarthaBloodSplat::MAX_INDEX> MarthaBloodSplat::IMAGES = {"MarthaSplat0", "MarthaSplat1"};

Entity* MarthaBloodSplat::create(double x, double y, double dx, double dy) {
    const std::string_view image = IMAGES[_index];
    _index = (_index + 1) % MAX_INDEX;
    const double rotation = DecalTemplateContext::along(dx, dy);
    const double scale = Random::randomMinMax(0.5, 0.75);
    return DecalTemplateContext::create(x, y, rotation, image, scale, 0.5);
}
