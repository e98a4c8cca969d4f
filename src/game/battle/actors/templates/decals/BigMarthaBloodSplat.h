#pragma once
// The large pool an exploder leaves. It shows "MarthaExplosion" + 0..1 in turn at a random turn (first draw
// r: r * TWO_PI; the direction is not used) and grows in 0.25 s to 0.65 or 1.65 (second draw,
// Random::randomMinMax(0.65, 1): 1.65 from 1/1.35 on).
// The image counter belongs to the template, so it runs on within a battle and starts again with the next
// battle's registry. Lies 5 s on layer 2 (DecalTemplateContext).
#include <array>
#include <string_view>

#include "game/battle/actors/templates/IDecalTemplate.h"

class BigMarthaBloodSplat : public IDecalTemplate {
public:
    static constexpr int MAX_INDEX = 2;

    Entity* create(double x, double y, double dx = 0, double dy = 0) override;

private:
    static const std::array<std::string_view, MAX_INDEX> IMAGES;
    int _index = 0;
};
