#pragma once
// One upgrade of the shop: its label, its icon (an image id of "AtlasUpgrades"), its price in coins and
// its one effect on a weapon (damage, shots per second, magazine size, reload seconds, critical-hit
// chance) or on the survivor (one more heart). The shop marks bought ones.
//
//     UpgradeData::create(0, "UpgradeDamage", "+ DAMAGE").withDamage(2)
#include <cstdint>
#include <string>

class UpgradeData {
public:
    bool isUnlocked = false;
    std::int32_t price = 0;
    std::string description;
    std::string icon;
    std::int32_t damage = 0;
    double fireRate = 0;
    std::int32_t magSize = 0;
    double reloadSpeed = 0;  // seconds added to the reload time (negative: a shorter reload)
    double criticalHit = 0;
    bool health = false;

    // A new upgrade, not bought and without effect.
    static UpgradeData create(std::int32_t price, std::string icon, std::string description);

    // Each sets one effect and returns the same upgrade.
    UpgradeData& withDamage(std::int32_t value);
    UpgradeData& withFirerate(double value);
    UpgradeData& withMagsize(std::int32_t value);
    UpgradeData& withReload(double value);
    UpgradeData& withCritical(double value);
    UpgradeData& withHealth();
};
