#pragma once
// The critical-hit label: "CriticalHit" at the enemy, rising 50 units and fading out over 2 s (listed).
// Layer 7, 2 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class CriticalHit : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
