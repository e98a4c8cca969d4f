#pragma once
// The exploder's burst: 15 to the enemies within 100 units, 1 to the survivor when caught at the rim
// (ExplosionCom 15, 1, radius index 1); "MarthaMist" fading over 3 s, "MarthaExplosion" growing from nothing
// to 1 or 2 (one draw, Random::randomMinMax(1, 1.25): 2 from 0.8 on) and fading over 3 s, and a "Shockwave"
// ring growing from 0.1 to 3 and fading in 1 s (all listed). No sound. Layer 7, 5 s.
#include "game/battle/actors/templates/IExplosionTemplate.h"

class MarthaExplosionEffect : public IExplosionTemplate {
public:
    Entity* create(double x, double y) override;
};
