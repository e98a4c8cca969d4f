#include "game/battle/actors/templates/weapons/Pistol.h"

#include "AssetsSound.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

std::unique_ptr<WeaponComponents> Pistol::create(Entity* player) {
    static const WeaponTemplateContext::Recipe PISTOL{
        NAME, 8,
        0.25, 1.25,
        0.6,  8,
        1.5,  0,
        350,  AssetsSound::PISTOLSHOT,
        0.2,  WeaponTemplateContext::attackClip("pistol", 40, "TorsoPistolAttack"),
        0,    {{24, 0, 0, 500, 0, ActorConstants::PROJECTILE_TYPE_BULLET, TemplateType::of<Bullet>()}}};
    return WeaponTemplateContext::build(PISTOL, player);
}
