#pragma once
// A gib of a burst exploder. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class RandomMarthaGibEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
