#pragma once
// The armoured exploder. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class ArmouredFatMartha : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
