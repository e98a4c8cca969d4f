#pragma once
// The label of a critical hit on an enemy. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class CriticalHit : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
