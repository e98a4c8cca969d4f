#pragma once
// A coin flying off a killed enemy or a money pickup. Not in the game yet: create() throws, naming the
// template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class CoinEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
