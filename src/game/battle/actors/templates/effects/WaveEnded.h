#pragma once
// The banner of a finished wave. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class WaveEnded : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
