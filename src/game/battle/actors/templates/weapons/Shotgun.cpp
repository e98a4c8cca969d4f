#include "game/battle/actors/templates/weapons/Shotgun.h"

#include "AssetsSound.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/projectiles/Buck.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

std::unique_ptr<WeaponComponents> Shotgun::create(Entity* player) {
    // Four pellets: the spread of 10 degrees each side of the facing, and half of it for the inner pair.
    const TemplateType buck = TemplateType::of<Buck>();
    const char* name = ActorConstants::PROJECTILE_TYPE_BUCK;
    static const WeaponTemplateContext::Recipe SHOTGUN{
        NAME,
        4,
        0.1,
        1,
        0.6,
        6,
        2,
        0.1,
        350,
        AssetsSound::SHOTGUNSHOT,
        0.2,
        WeaponTemplateContext::attackClip("shotgun", 32, "TorsoShotgunAttack"),
        2,
        {{16, 6, -10, 500, 0, name, buck},
         {16, 6, -5, 500, 0, name, buck},
         {16, 6, 5, 500, 0, name, buck},
         {16, 6, 10, 500, 0, name, buck}}};
    return WeaponTemplateContext::build(SHOTGUN, player);
}
