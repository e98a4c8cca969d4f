#include "game/battle/actors/templates/weapons/WeaponTemplateContext.h"

#include "framework/utility/Functional.h"
#include "framework/utility/StringHelper.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/upgrades/UpgradeDataFactory.h"

std::shared_ptr<const FrameAnimationData> WeaponTemplateContext::attackClip(const char* id, int fps,
                                                                            const char* prefix) {
    return FrameAnimationData::create(id, fps, StringHelper::getIndexPatternFromSuffix(prefix, 0, 10));
}

std::unique_ptr<WeaponComponents> WeaponTemplateContext::build(const Recipe& recipe, Entity* player) {
    auto data = std::make_shared<WeaponData>();
    data->name = recipe.name;
    data->damage = recipe.damage;
    data->criticalHitChance = recipe.criticalHitChance;
    data->fireRate = recipe.fireRate;
    data->accuracy = recipe.accuracy;
    data->magSize = recipe.magSize;
    data->reloadTime = recipe.reloadTime;
    data->recoil = recipe.recoil;
    data->range = recipe.range;
    data->shootSoundId = recipe.shootSoundId;
    data->weight = recipe.weight;
    data->animation = recipe.animation;

    const std::vector<UpgradeData> bought = UpgradeDataFactory::createBoughtData(recipe.upgradeRow);
    const double damage = Functional::aggregate(bought, [](const UpgradeData& u) { return u.damage; });
    const double fireRate = Functional::aggregate(bought, [](const UpgradeData& u) { return u.fireRate; });
    const double reload = Functional::aggregate(bought, [](const UpgradeData& u) { return u.reloadSpeed; });
    const double magSize = Functional::aggregate(bought, [](const UpgradeData& u) { return u.magSize; });
    const double critical = Functional::aggregate(bought, [](const UpgradeData& u) { return u.criticalHit; });
    data->damage += static_cast<int>(damage);
    data->fireRate += fireRate;
    data->reloadTime += reload;
    data->magSize += static_cast<int>(magSize);
    data->criticalHitChance += critical;

    auto bundle = std::make_unique<WeaponComponents>(player);
    bundle->weapon.data = std::move(data);
    for (const Muzzle& muzzle : recipe.muzzles) {
        ProjectileData shot;
        shot.name = muzzle.name;
        shot.offsetX = muzzle.offsetX;
        shot.offsetY = muzzle.offsetY;
        shot.angle = muzzle.angle;
        shot.force = muzzle.force;
        shot.penetrationLimit = muzzle.penetrationLimit;
        bundle->weapon.projDatas.push_back(shot);
        bundle->weapon.projFactories.push_back(muzzle.projectile);
    }
    return bundle;
}
