#pragma once
// A piece of a burst exploder (GibsContext): "MarthaGib", leaving a trail of MarthaBloodSplat decals in its
// first second and fading out by 4 s. The direction is not used.
#include "game/battle/actors/templates/IEffectTemplate.h"

class RandomMarthaGibEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
