#pragma once
// The banner of an ended wave: "WaveComplete" at the survivor, growing from nothing to 4 times its size and
// fading out over 3 s; its tween is not listed, so it finishes while the upgrade shop is open. Layer 7, 3 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class WaveEnded : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
