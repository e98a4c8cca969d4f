#pragma once
// The nuke: at the start and end of every wave and from a nuke pickup. It deals 100 to the enemies within
// 400 units (ExplosionCom 100, 0, radius index 2) and spares the survivor; "Nuke0" grows from nothing to 6
// and fades in 1 s, "Nuke1" to 20 in 2 s (listed); plays "Nuke". Layer 7, 3 s.
#include "game/battle/actors/templates/IExplosionTemplate.h"

class NukeExplosionEffect : public IExplosionTemplate {
public:
    Entity* create(double x, double y) override;
};
