#pragma once
// What the three weapon templates share: their table of numbers, torso clips, upgrade rows and
// muzzles, and the build of a weapon's bundle for a player with the upgrades bought so far.
//
// The build: a new WeaponData with the weapon's numbers, plus the sums over the bought entries of the
// weapon's upgrade row (damage, fireRate, reloadSpeed onto the reload time, magSize, criticalHit onto
// the critical-hit chance); one shot record per muzzle with the projectile template fired from it; a
// fire timer and a magazine at zero; the state machine with its three states. Range, accuracy, recoil,
// weight and the muzzles never change with upgrades; health upgrades are the player builder's.
#include <memory>

class Entity;
class WeaponComponents;

class WeaponTemplateContext {
public:
    // The weapons by their upgrade row, which is also their row in the shop's grid.
    enum Weapon { PISTOL = 0, RIFLE = 1, SHOTGUN = 2 };

    static std::unique_ptr<WeaponComponents> build(Weapon weapon, Entity* player);
};
