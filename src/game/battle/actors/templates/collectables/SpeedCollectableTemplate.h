#pragma once
// The speed power-up pickup. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/ICollectableTemplate.h"

class SpeedCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
