#pragma once
// The pistol's and the rifle's projectile: a thin tracer that stretches from 0.1 to 30 times its length
// over 2 s (see ProjectileTemplateContext).
#include "game/battle/actors/templates/IProjectileTemplate.h"

class Bullet : public IProjectileTemplate {
public:
    Entity* create(const ProjectileData& data) override;
};
