#pragma once
// The current player and its three weapon bundles, one per weapon template type (Pistol, Rifle,
// Shotgun). The player builder fills it for every new player: init(player), add() of each weapon type,
// then getWeapon() of the starting weapon, which it equips; a weapon pickup equips getWeapon() of its
// type.
//
// Ownership: the store owns the player entity it was given and the bundles, so the player of a wave
// lives until the next player is built (init) or the actor space goes, also after it has left the
// engine. init() first lets the previous player go (leaving the engine if it is still in it), then its
// bundles. A bundle replaced by add() of its type again stays alive until then too, since the player may
// still carry its components.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/battle/actors/data/TemplateType.h"

class Entity;
class WeaponComponents;

class WeaponStorage {
public:
    WeaponStorage();
    ~WeaponStorage();
    WeaponStorage(const WeaponStorage&) = delete;
    WeaponStorage& operator=(const WeaponStorage&) = delete;

    // Keeps the player and starts a new, empty map of bundles.
    void init(std::unique_ptr<Entity> player);
    // Makes a template of the weapon type and stores the bundle its create(player) builds under the
    // type, replacing an earlier one. Throws std::logic_error for a type that is not a weapon template.
    void add(TemplateType type);
    // The stored bundle of the type, or nullptr.
    WeaponComponents* getWeapon(TemplateType type) const;

    Entity* player() const { return _player.get(); }

private:
    void release();

    // Declared before the player, so that the player goes first.
    std::unordered_map<TemplateType, std::unique_ptr<WeaponComponents>> _weapons;
    std::vector<std::unique_ptr<WeaponComponents>> _replaced;
    std::unique_ptr<Entity> _player;
};
