/*
 * Makes one pellet entity, or nullptr when no projectile body is free.
 */
#include "game/battle/actors/templates/projectiles/Buck.h"

#include "game/battle/actors/templates/projectiles/ProjectileTemplateContext.h"

Entity* Buck::create(const ProjectileData& data) {
    return ProjectileTemplateContext::create(data, {1, 0.5, 0.25});
}
