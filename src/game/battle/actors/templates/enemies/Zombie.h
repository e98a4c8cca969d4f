#pragma once
// The common zombie: a walker that chases and bites. Not in the game yet: create() throws, naming the
// template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class Zombie : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
