#pragma once
// The helmeted zombie: tougher and faster than the common one. Not in the game yet: create() throws, naming
// the template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class ArmouredZombie : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
