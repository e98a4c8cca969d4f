#pragma once
// The armoured heavy. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEnemyTemplate.h"

class ArmouredBrute : public IEnemyTemplate {
public:
    Entity* create(double x, double y) override;
};
