#pragma once
// The rifle: 2 damage, 8 shots a second, 32 rounds, a recoil of 0.15 rad, one muzzle firing bullets.
#include "game/battle/actors/templates/IWeaponTemplate.h"

class Rifle : public IWeaponTemplate {
public:
    static constexpr const char* NAME = "Rifle";

    std::unique_ptr<WeaponComponents> create(Entity* player) override;
};
