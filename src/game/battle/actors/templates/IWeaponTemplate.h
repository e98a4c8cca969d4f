#pragma once
// A weapon (Pistol, Rifle, Shotgun): builds the bundle of components that makes up the weapon for one
// player. Only the weapon store (WeaponStorage::add) makes weapon templates and calls create(), once per
// weapon for every new player; nothing is put on the player until the bundle's equip().
#include <memory>

#include "game/battle/actors/data/TemplateType.h"

class Entity;
class WeaponComponents;

class IWeaponTemplate : public ITemplate {
public:
    virtual std::unique_ptr<WeaponComponents> create(Entity* player) = 0;
};
