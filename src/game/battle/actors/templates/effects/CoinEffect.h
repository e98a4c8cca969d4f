#pragma once
// A coin flying off a kill or a money pickup: "Coin", rising 400 units and fading out over 2 s; its tween is
// not listed, so a pause does not stop it. Layer 7, 2 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class CoinEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
