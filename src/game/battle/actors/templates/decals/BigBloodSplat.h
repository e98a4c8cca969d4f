#pragma once
// A big blood splat on the floor. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IDecalTemplate.h"

class BigBloodSplat : public IDecalTemplate {
public:
    Entity* create(double x, double y, double dx = 0, double dy = 0) override;
};
