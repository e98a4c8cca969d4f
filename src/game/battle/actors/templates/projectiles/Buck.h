#pragma once
// The shotgun's pellet: a short tracer that shrinks from its length to half of it in 0.25 s (see
// ProjectileTemplateContext).
#include "game/battle/actors/templates/IProjectileTemplate.h"

class Buck : public IProjectileTemplate {
public:
    Entity* create(const ProjectileData& data) override;
};
