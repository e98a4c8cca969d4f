#pragma once
// The red flash of a hurt survivor: "Red" at scale 100 and alpha 0.8 over the camera's centre of the moment
// (it does not follow the camera), fading out in 0.25 s (listed). Layer 7, 2 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class FullScreenHurtEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
