#pragma once
// The burst of blood of a killed enemy. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class BloodExplosion : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
