/*
 * Makes upgrade records by chained calls: create() returns a new value, and the with-methods write
 * to it and return it by reference. A chain on a fresh create() ends in a reference to a
 * temporary, so copy the result within the same statement.
 */
#include "game/upgrades/UpgradeData.h"

UpgradeData UpgradeData::create(std::int32_t price, std::string icon, std::string description) {
    UpgradeData upgrade;
    upgrade.price = price;
    upgrade.icon = std::move(icon);
    upgrade.description = std::move(description);
    return upgrade;
}

UpgradeData& UpgradeData::withDamage(std::int32_t value) {
    damage = value;
    return *this;
}

UpgradeData& UpgradeData::withFirerate(double value) {
    fireRate = value;
    return *this;
}

UpgradeData& UpgradeData::withMagsize(std::int32_t value) {
    magSize = value;
    return *this;
}

UpgradeData& UpgradeData::withReload(double value) {
    reloadSpeed = value;
    return *this;
}

UpgradeData& UpgradeData::withCritical(double value) {
    criticalHit = value;
    return *this;
}

UpgradeData& UpgradeData::withHealth() {
    health = true;
    return *this;
}
