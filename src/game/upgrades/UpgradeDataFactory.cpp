/*
 * Puts together the weapons' upgrade lists in the order they are sold. Small helpers make one
 * record per effect with price 0, and priced() then fills in the price from the place in the list,
 * so adding, moving or removing an entry can change the prices of others. createRowData() picks
 * the list by row number, and createBoughtData() cuts it to what the profile has bought.
 */
#include "game/upgrades/UpgradeDataFactory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "G.h"
#include "framework/math/Interpolation.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"

namespace {

using Ladder = double (*)(double start, double end, double percent);

// Prices by position in the list: the raw price of the ladder, its fraction dropped, then the nearest
// multiple of 5.
std::vector<UpgradeData> priced(std::vector<UpgradeData> list, Ladder ladder, double cheapest,
                                double dearest) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A list of one would divide by zero; its entry takes t = 0, the cheap end of the ladder.
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
        const auto whole = static_cast<std::int32_t>(ladder(cheapest, dearest, t));
        // For i = 5 of the shotgun's nine: 35 + 765 * 5 / 8 = 513.125, cut to 513, then 102.6 +
        // 0.5 floored to 103, which gives 515. Dividing by 5.0 and not 5 keeps the fraction that
        // decides the rounding.
        list[i].price = static_cast<std::int32_t>(std::floor(whole / 5.0 + 0.5)) * 5;
    }
    return list;
}

UpgradeData damage(int value) {
    return UpgradeData::create(0, "UpgradeDamage", "+ DAMAGE").withDamage(value);
}
UpgradeData fireRate(double value) {
    return UpgradeData::create(0, "UpgradeRateOfFire", "+ FIRERATE").withFirerate(value);
}
UpgradeData reload(double value) {
    return UpgradeData::create(0, "UpgradeReloadSpeed", "- RELOAD").withReload(value);
}
UpgradeData health() {
    return UpgradeData::create(0, "UpgradeHealth", "+ HEALTH").withHealth();
}
UpgradeData ammo(int value) {
    return UpgradeData::create(0, "UpgradeAmmo", "+ AMMO").withMagsize(value);
}
UpgradeData critical(double value) {
    return UpgradeData::create(0, "UpgradeCritical", "+ CRITICAL").withCritical(value);
}

}  // namespace

std::vector<UpgradeData> UpgradeDataFactory::createPistolData() {
    return priced({damage(2), fireRate(0.25), reload(-0.25), health(), ammo(4), critical(0.5), damage(4),
                   fireRate(0.25)},
                  &Interpolation::cosineInterpolate, 25, 500 + 1);
}

std::vector<UpgradeData> UpgradeDataFactory::createRifleData() {
    return priced(
        {ammo(4), damage(1), reload(-0.1), critical(0.25), damage(1), fireRate(1), health(), damage(1)},
        &Interpolation::cosineInterpolate, 100, 700 + 1);
}

// Nine entries make t go in steps of 1/8, so the eighth costs 705; without the ninth it would be
// the end of the ladder and cost 800.
std::vector<UpgradeData> UpgradeDataFactory::createShotgunData() {
    return priced({critical(0.5), damage(3), fireRate(0.35), damage(2), ammo(4), reload(-0.35), health(),
                   damage(3), fireRate(0.5)},
                  &Interpolation::linearInterpolate, 35, 800);
}

std::vector<UpgradeData> UpgradeDataFactory::createRowData(int row) {
    switch (row) {
        case 0:
            return createPistolData();
        case 1:
            return createRifleData();
        case 2:
            return createShotgunData();
        default:
            throw std::out_of_range("No upgrade row " + std::to_string(row));
    }
}

std::vector<UpgradeData> UpgradeDataFactory::createBoughtData(int row) {
    std::vector<UpgradeData> list = createRowData(row);
    const ProfileData* profile = G::save() ? G::save()->profile() : nullptr;
    const int bought = profile ? profile->getWeaponUpgradeUnlockedCount(row) : 0;
    // A count at or above the list's length keeps it whole, so resize() never adds blank records;
    // a negative count gives an empty list.
    if (bought < static_cast<int>(list.size()))
        list.resize(static_cast<std::size_t>(std::max(bought, 0)));
    return list;
}
