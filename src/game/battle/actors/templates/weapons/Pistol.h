#pragma once
// The pistol, every player's starting weapon: 8 damage, 1.25 shots a second, 8 rounds, one muzzle firing
// bullets.
#include "game/battle/actors/templates/IWeaponTemplate.h"

class Pistol : public IWeaponTemplate {
public:
    static constexpr const char* NAME = "Pistol";

    std::unique_ptr<WeaponComponents> create(Entity* player) override;
};
