#pragma once
// A splat of the exploder's blood. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IDecalTemplate.h"

class MarthaBloodSplat : public IDecalTemplate {
public:
    Entity* create(double x, double y, double dx = 0, double dy = 0) override;
};
