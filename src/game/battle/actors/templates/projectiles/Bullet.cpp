/*
 * Makes one bullet entity, or nullptr when no projectile body is free.
 */
#include "game/battle/actors/templates/projectiles/Bullet.h"

#include "game/battle/actors/templates/projectiles/ProjectileTemplateContext.h"

Entity* Bullet::create(const ProjectileData& data) {
    return ProjectileTemplateContext::create(data, {0.1, 30, 2});
}
