/*
 * Builds the rifle's components for one player through the shared weapon builder, using the RIFLE
 * row.
 */
#include "game/battle/actors/templates/weapons/Rifle.h"

#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

std::unique_ptr<WeaponComponents> Rifle::create(Entity* player) {
    return WeaponTemplateContext::build(WeaponTemplateContext::RIFLE, player);
}
