#pragma once
// The exploder: walks up to the survivor and bursts. Not in the game yet: create() throws, naming the
// template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class FatMartha : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
