#pragma once
// The stationary spawner that releases zombies. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class Spore : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
