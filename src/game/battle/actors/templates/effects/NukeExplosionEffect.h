#pragma once
// The nuke: the screen-wide blast at a wave start, a wave end and of the nuke pickup. Not in the game yet:
// create() throws, naming the template.
#include "game/battle/actors/templates/IExplosionTemplate.h"

class NukeExplosionEffect : public IExplosionTemplate {
public:
    Entity* create(double x, double y) override;
};
