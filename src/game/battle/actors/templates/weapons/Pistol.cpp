/*
 * Builds the pistol's components for one player through the shared weapon builder, using the
 * PISTOL row.
 */
#include "game/battle/actors/templates/weapons/Pistol.h"

#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

std::unique_ptr<WeaponComponents> Pistol::create(Entity* player) {
    return WeaponTemplateContext::build(WeaponTemplateContext::PISTOL, player);
}
