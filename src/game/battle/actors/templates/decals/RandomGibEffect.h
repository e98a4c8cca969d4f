#pragma once
// A gib tumbling away from a killed enemy, leaving splats. Not in the game yet: create() throws, naming the
// template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class RandomGibEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
