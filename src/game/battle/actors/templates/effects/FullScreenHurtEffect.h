#pragma once
// The red flash when the survivor is hurt. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class FullScreenHurtEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
