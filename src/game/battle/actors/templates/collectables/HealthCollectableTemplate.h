#pragma once
// The heart pickup. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/ICollectableTemplate.h"

class HealthCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
