#pragma once
// The blood burst of a dying ordinary enemy: "BloodMist" fading over 3 s, "Explosion" growing from nothing to
// 1 or 2 (one draw, Random::randomMinMax(1, 1.25): 2 from 0.8 on) and fading in 0.5 s, and a "Shockwave" ring
// growing from 0.1 to 2 and fading in 0.5 s, all listed. Layer 7, 3 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class BloodExplosion : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
