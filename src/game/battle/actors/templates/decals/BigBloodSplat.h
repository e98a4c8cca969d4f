#pragma once
// A large blood pool: an ordinary enemy's death or a critical hit's hurt reaction. It shows
// "BloodExplosion" + 0..2 in turn at a random turn (first draw r: r * TWO_PI; the direction is not used) and
// grows in 0.25 s to 1 or 2 (second draw, Random::randomMinMax(1, 1.5): 2 from 2/3 on).
// The image counter belongs to the template, so it runs on within a battle and starts again with the next
// battle's registry. Lies 5 s on layer 2 (DecalTemplateContext).
#include <array>
#include <string_view>

#include "game/battle/actors/templates/IDecalTemplate.h"

class BigBloodSplat : public IDecalTemplate {
public:
    static constexpr int MAX_INDEX = 3;

    Entity* create(double x, double y, double dx = 0, double dy = 0) override;

private:
    static const std::array<std::string_view, MAX_INDEX> IMAGES;
    int _index = 0;
};
