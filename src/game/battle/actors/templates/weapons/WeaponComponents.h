#pragma once
// One weapon of one player: the three components that make up the weapon on the player entity and the
// weapon's state machine, which is bound to that player ("idle", "attack" and "reload", each adding its
// one state component). Made directly by a weapon template, owned by the weapon store for the life of the
// player.
//
// equip() puts the weapon on the player with a full magazine: its fire timer starts at 0, its WeaponCom,
// FireRateCom and AmmoCom replace the player's components of those classes (in that order), and its
// machine changes to "idle". Equipping another weapon takes these components off again without
// destroying them, so the weapon can be equipped again later (again with a full magazine).
#include <memory>

#include "framework/entities/EntityStateMachine.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/FireRateCom.h"
#include "game/battle/actors/components/WeaponCom.h"

class Entity;

class WeaponComponents {
public:
    // A bundle for the player, its machine bound to the player and still without a state; weapon.data,
    // projDatas and projFactories are the template's to fill.
    explicit WeaponComponents(Entity* player);
    WeaponComponents(const WeaponComponents&) = delete;
    WeaponComponents& operator=(const WeaponComponents&) = delete;

    WeaponCom weapon;
    FireRateCom firerate;
    AmmoCom ammo;
    Entity* player;

    void equip();

private:
    std::unique_ptr<EntityStateMachine> _state;
};
