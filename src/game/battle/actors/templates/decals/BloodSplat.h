#pragma once
// A small blood splat: where a hit enemy bleeds and along a gib's flight. Turned along the given direction
// (none: rotation 0), it shows "BloodSplat" + 0..4 in turn and grows in 0.5 s to 0.5 or 1.5 (one draw,
// Random::randomMinMax(0.5, 0.75): 1.5 from 0.8 on).
// The image counter belongs to the template, so it runs on within a battle and starts again with the next
// battle's registry. Lies 5 s on layer 2 (DecalTemplateContext).
#include <array>
#include <string_view>

#include "game/battle/actors/templates/IDecalTemplate.h"

class BloodSplat : public IDecalTemplate {
public:
    static constexpr int MAX_INDEX = 5;

    Entity* create(double x, double y, double dx = 0, double dy = 0) override;

private:
    static const std::array<std::string_view, MAX_INDEX> IMAGES;
    int _index = 0;
};
