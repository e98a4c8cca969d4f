#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

#include <vector>

#include "AssetsSound.h"
#include "framework/utility/Functional.h"
#include "framework/utility/StringHelper.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/templates/projectiles/Buck.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/upgrades/UpgradeDataFactory.h"

namespace {

struct Muzzle {
    double offsetX;  // in the torso's frame: x along the facing, y to its clockwise side
    double offsetY;
    double angle;  // degrees added to the facing, clockwise positive
    TemplateType projectile;
};

struct Recipe {
    WeaponData numbers;  // everything but the clip
    const char* clipId;
    int clipFps;
    const char* clipPrefix;  // frames 0 to 10
    const char* shotName;    // the shot records' name
    std::vector<Muzzle> muzzles;
};

constexpr double FORCE = 500;         // every projectile's speed, units per second
constexpr int PENETRATION_LIMIT = 0;  // every projectile goes at its first enemy touch

// By row: the pistol, the rifle, the shotgun. The rifle's shot records are named "buck", as the
// shotgun's; the shotgun's four muzzles spread 10 degrees each side of the facing, the inner pair half
// of it.
const Recipe& recipe(int weapon) {
    const TemplateType bullet = TemplateType::of<Bullet>();
    const TemplateType buck = TemplateType::of<Buck>();
    // clang-format off
    static const Recipe RECIPES[] = {
        {{Pistol::NAME, 8, 0.25, 1.25, 0.6, 8, 1.5, 0, 350, AssetsSound::PISTOLSHOT, 0.2, nullptr},
         "pistol", 40, "TorsoPistolAttack", ActorConstants::PROJECTILE_TYPE_BULLET, {{24, 0, 0, bullet}}},
        {{Rifle::NAME, 2, 0.2, 8, 0.6, 32, 1, 0.15, 350, AssetsSound::RIFLESHOT, 0.2, nullptr},
         "rifle", 30, "TorsoRifleAttack", ActorConstants::PROJECTILE_TYPE_BUCK, {{24, 4, 0, bullet}}},
        {{Shotgun::NAME, 4, 0.1, 1, 0.6, 6, 2, 0.1, 350, AssetsSound::SHOTGUNSHOT, 0.2, nullptr},
         "shotgun", 32, "TorsoShotgunAttack", ActorConstants::PROJECTILE_TYPE_BUCK,
         {{16, 6, -10, buck}, {16, 6, -5, buck}, {16, 6, 5, buck}, {16, 6, 10, buck}}},
    };
    // clang-format on
    return RECIPES[weapon];
}

// The torso's attack clip of a weapon, made once.
const std::shared_ptr<const FrameAnimationData>& attackClip(int weapon) {
    static std::shared_ptr<const FrameAnimationData> clips[3];
    std::shared_ptr<const FrameAnimationData>& clip = clips[weapon];
    if (!clip) {
        const Recipe& r = recipe(weapon);
        clip = FrameAnimationData::create(r.clipId, r.clipFps,
                                          StringHelper::getIndexPatternFromSuffix(r.clipPrefix, 0, 10));
    }
    return clip;
}

}  // namespace

std::unique_ptr<WeaponComponents> WeaponTemplateContext::build(Weapon weapon, Entity* player) {
    const Recipe& r = recipe(weapon);
    auto data = std::make_shared<WeaponData>(r.numbers);
    data->animation = attackClip(weapon);

    const std::vector<UpgradeData> bought = UpgradeDataFactory::createBoughtData(weapon);
    auto sum = [&bought](auto field) {
        return Functional::aggregate(bought, [field](const UpgradeData& upgrade) { return upgrade.*field; });
    };
    data->damage += static_cast<int>(sum(&UpgradeData::damage));
    data->fireRate += sum(&UpgradeData::fireRate);
    data->reloadTime += sum(&UpgradeData::reloadSpeed);
    data->magSize += static_cast<int>(sum(&UpgradeData::magSize));
    data->criticalHitChance += sum(&UpgradeData::criticalHit);

    auto bundle = std::make_unique<WeaponComponents>(player);
    bundle->weapon.data = std::move(data);
    for (const Muzzle& muzzle : r.muzzles) {
        ProjectileData shot;
        shot.name = r.shotName;
        shot.offsetX = muzzle.offsetX;
        shot.offsetY = muzzle.offsetY;
        shot.angle = muzzle.angle;
        shot.force = FORCE;
        shot.penetrationLimit = PENETRATION_LIMIT;
        bundle->weapon.projDatas.push_back(shot);
        bundle->weapon.projFactories.push_back(muzzle.projectile);
    }
    return bundle;
}
