#pragma once
// The upgrade table: for each weapon the ordered list of upgrades the shop sells, row 0 the pistol, row 1
// the rifle, row 2 the shotgun (the rows of the profile's unlock flags and of the shop's grid). Every call
// builds new records, none bought, which the caller owns and may mark or shorten.
//
// Prices follow each weapon's ladder over the list, t = i / (n - 1) for entry i of n: the pistol's cosine
// ladder from 25 to 501, the rifle's from 100 to 701 (both with the factor 3.14, not pi), the shotgun's
// straight ladder from 35 to 800. The raw price loses its fraction, then goes to the nearest multiple of 5
// (halves upward). The shotgun's list has a ninth entry that sets the step of its ladder but has no cell
// in the shop, so it is never bought.
//
// The weapon templates and the player builder keep the first getWeaponUpgradeUnlockedCount(row) entries
// of a list (the shop sells a row left to right, so those are the bought ones) and add their effects up.
#include <vector>

#include "game/upgrades/UpgradeData.h"

class UpgradeDataFactory {
public:
    static std::vector<UpgradeData> createPistolData();
    static std::vector<UpgradeData> createRifleData();
    static std::vector<UpgradeData> createShotgunData();
    // The list of a row: 0 pistol, 1 rifle, 2 shotgun.
    static std::vector<UpgradeData> createRowData(int row);
    // The row's list cut to its first getWeaponUpgradeUnlockedCount(row) entries of the current profile:
    // the upgrades bought so far (none without a profile).
    static std::vector<UpgradeData> createBoughtData(int row);
};
