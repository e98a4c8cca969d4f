#pragma once
// The spray where the spawner releases an enemy: "BloodMist" fading over 3 s, "SpawnSpray0" 16 units above,
// turned a quarter turn to point up, growing from nothing to 1 or 2 (one draw, Random::randomMinMax(1, 2): 2
// from 0.5 on) and fading over 2 s, and a "Shockwave" ring growing from 0.1 to 2 and fading in 0.5 s, all
// listed. Layer 7, 5 s.
#include "game/battle/actors/templates/IEffectTemplate.h"

class SporeSpawnEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
