#pragma once
// The banner of a starting wave: "NewWave" at the level centre, growing from nothing to 4 times its size
// and fading out over 3 s; its tween is not listed, so it plays on whatever the battle does. Layer 7, 3 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class NewWave : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
