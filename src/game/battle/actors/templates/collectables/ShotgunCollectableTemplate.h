#pragma once
// The shotgun pickup. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/ICollectableTemplate.h"

class ShotgunCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
