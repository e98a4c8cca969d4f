#pragma once
// The spray of the spawner releasing a zombie. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class SporeSpawnEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
