/*
 * Picks the next of five gib images and has GibsContext throw it with BloodSplat as its trail.
 */
#include "game/battle/actors/templates/decals/RandomGibEffect.h"

#include <array>
#include <string_view>

#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/decals/GibsContext.h"

namespace {
constexpr std::array<std::string_view, RandomGibEffect::MAX_INDEX> IMAGES = {"Gib0", "Gib1", "Gib2", "Gib3",
                                                                             "Gib4"};
}  // namespace

Entity* RandomGibEffect::create(double x, double y, double, double) {
    const std::string_view image = IMAGES[_i];
    // Moves on before the throw, so an image is used up even if GibsContext finds no free body and
    // returns nullptr.
    _i = (_i + 1) % MAX_INDEX;
    return GibsContext::create(x, y, image, TemplateType::of<BloodSplat>());
}
