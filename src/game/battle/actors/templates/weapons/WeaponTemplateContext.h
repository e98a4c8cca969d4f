#pragma once
// What the three weapon templates share: a weapon's recipe (its base numbers, torso clip, upgrade row and
// muzzles) and the build of its bundle for a player with the upgrades bought so far.
//
// The build: a new WeaponData with the recipe's numbers, plus the sums over the bought entries of the
// recipe's upgrade row (damage, fireRate, reloadSpeed onto the reload time, magSize, criticalHit onto the
// critical-hit chance); one shot record per muzzle with the projectile template fired from it; a fire
// timer and a magazine at zero. Range, accuracy, recoil, weight and the muzzles never change with
// upgrades; health upgrades are the player builder's.
#include <memory>
#include <vector>

#include "game/battle/actors/data/TemplateType.h"

class Entity;
class FrameAnimationData;
class WeaponComponents;

class WeaponTemplateContext {
public:
    struct Muzzle {
        double offsetX;  // in the torso's frame: x along the facing, y to its clockwise side
        double offsetY;
        double angle;  // degrees added to the facing, clockwise positive
        double force;  // speed, units per second
        int penetrationLimit;
        const char* name;  // the shot record's name
        TemplateType projectile;
    };

    struct Recipe {
        const char* name;
        int damage;
        double criticalHitChance;
        double fireRate;
        double accuracy;
        int magSize;
        double reloadTime;
        double recoil;
        int range;
        const char* shootSoundId;
        double weight;
        std::shared_ptr<const FrameAnimationData> animation;
        int upgradeRow;  // 0 pistol, 1 rifle, 2 shotgun
        std::vector<Muzzle> muzzles;
    };

    // The torso's attack clip of a weapon: 11 frames, prefix 0 to 10.
    static std::shared_ptr<const FrameAnimationData> attackClip(const char* id, int fps, const char* prefix);

    static std::unique_ptr<WeaponComponents> build(const Recipe& recipe, Entity* player);
};
