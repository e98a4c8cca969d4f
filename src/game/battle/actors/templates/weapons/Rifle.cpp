#include "game/battle/actors/templates/weapons/Rifle.h"

#include "AssetsSound.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

std::unique_ptr<WeaponComponents> Rifle::create(Entity* player) {
    // The rifle's shot record is named "buck", as the shotgun's.
    static const WeaponTemplateContext::Recipe RIFLE{
        NAME, 2,
        0.2,  8,
        0.6,  32,
        1,    0.15,
        350,  AssetsSound::RIFLESHOT,
        0.2,  WeaponTemplateContext::attackClip("rifle", 30, "TorsoRifleAttack"),
        1,    {{24, 4, 0, 500, 0, ActorConstants::PROJECTILE_TYPE_BUCK, TemplateType::of<Bullet>()}}};
    return WeaponTemplateContext::build(RIFLE, player);
}
