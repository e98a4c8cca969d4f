#pragma once
// The shotgun: 4 damage a pellet, one shot a second, 6 rounds, four muzzles spread at -10, -5, 5 and 10
// degrees, each firing buck.
#include "game/battle/actors/templates/IWeaponTemplate.h"

class Shotgun : public IWeaponTemplate {
public:
    static constexpr const char* NAME = "Shotgun";

    std::unique_ptr<WeaponComponents> create(Entity* player) override;
};
