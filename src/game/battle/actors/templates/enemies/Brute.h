#pragma once
// The heavy: slow, big and hard to bring down. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class Brute : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
