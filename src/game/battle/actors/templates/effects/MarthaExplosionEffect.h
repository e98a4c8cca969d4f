#pragma once
// The exploder's blast. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IExplosionTemplate.h"

class MarthaExplosionEffect : public IExplosionTemplate {
public:
    Entity* create(double x, double y) override;
};
