/*
 * Owns the survivor and one weapon bundle per template type. A bundle replaced by add() is set
 * aside instead of freed, so that pointers from getWeapon() stay valid until release().
 */
#include "game/battle/WeaponStorage.h"

#include <stdexcept>
#include <typeinfo>

#include "framework/entities/Entity.h"
#include "game/battle/actors/templates/IWeaponTemplate.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"

WeaponStorage::WeaponStorage() = default;

WeaponStorage::~WeaponStorage() {
    release();
}

void WeaponStorage::release() {
    // The player first: while it leaves the engine, its systems still see the weapon it carries.
    _player.reset();
    _weapons.clear();
    _replaced.clear();
}

void WeaponStorage::init(std::unique_ptr<Entity> player) {
    release();
    _player = std::move(player);
}

void WeaponStorage::add(TemplateType type) {
    std::unique_ptr<ITemplate> made = type.create();
    auto* weaponTemplate = dynamic_cast<IWeaponTemplate*>(made.get());
    if (!weaponTemplate)
        throw std::logic_error("Template " + type.name() + " is not a weapon template");
    std::unique_ptr<WeaponComponents> bundle = weaponTemplate->create(_player.get());
    // Reached only once the new bundle exists, so a throw above leaves the stored weapons as they
    // were. A type added for the first time gets an empty slot here.
    std::unique_ptr<WeaponComponents>& slot = _weapons[type];
    if (slot)
        _replaced.push_back(std::move(slot));
    slot = std::move(bundle);
}

// Gives null for a type that was never added; the store keeps ownership.
WeaponComponents* WeaponStorage::getWeapon(TemplateType type) const {
    auto found = _weapons.find(type);
    return found != _weapons.end() ? found->second.get() : nullptr;
}
