#pragma once
// The turbo power-up pickup. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/ICollectableTemplate.h"

class TurboCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
