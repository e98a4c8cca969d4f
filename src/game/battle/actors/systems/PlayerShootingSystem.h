#pragma once
// Fires the survivor's weapon while its machine is in "attack" (the node of PlayerCom, WeaponCom,
// AmmoCom, FireRateCom, BodyCom and WeaponAttackStateCom exists only then).
//
// Every update, for the attacking weapon:
//   - the shot interval is 1 / fireRate, half that under turbo;
//   - once the fire timer has reached the interval and rounds are left, one shot: the timer restarts, a
//     round is used (none under turbo), then from the shared random table, in this order, the recoil's
//     sign, its size (a share of the weapon's recoil; no recoil in a frame of no time step, as right
//     after an equip) and the critical roll (doubling the damage when not above criticalHitChance). Each
//     muzzle then gets its shot: from the torso's world position plus the muzzle offset turned by the
//     torso's rotation, along the body's rotation plus the recoil plus the muzzle's angle, and a
//     projectile is made from a copy of its record. Every muzzle of a shot shares the recoil and the
//     critical roll. The torso plays the weapon's clip and the weapon's shot sound plays;
//   - then, fired or not, the weapon goes to "reload" with the magazine empty, else to "idle" (the
//     targeting pass attacks again in the next frame while the target stays in the cone).
#include "framework/entities/System.h"

class NodeList;

class PlayerShootingSystem : public System {
public:
    static constexpr double TURBO_INTERVAL_FACTOR = 0.5;

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct AttackNode;
    static void fire(AttackNode& node);

    NodeList* _attacks = nullptr;
};
