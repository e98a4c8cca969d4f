/*
 * Builds the shotgun's components for one player through the shared weapon builder, using the
 * SHOTGUN row.
 */
#include "game/battle/actors/templates/weapons/Shotgun.h"

#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

std::unique_ptr<WeaponComponents> Shotgun::create(Entity* player) {
    return WeaponTemplateContext::build(WeaponTemplateContext::SHOTGUN, player);
}
