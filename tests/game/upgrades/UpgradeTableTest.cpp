// The upgrade table: the three lists with their labels, icons, effects and prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/upgrades/UpgradeDataFactory.h"
#include "support/TestWorld.h"

namespace {

enum Effect { DAMAGE, FIRERATE, RELOAD, HEALTH, AMMO, CRITICAL };

struct Row {
    const char* label;
    const char* icon;
    Effect effect;
    double value;  // the effect's amount (1 for health)
    int price;
};

// Every field of an upgrade but the one effect keeps its default.
void expectUpgrade(const UpgradeData& u, const Row& row, std::size_t index) {
    SCOPED_TRACE("entry " + std::to_string(index));
    EXPECT_EQ(u.description, row.label);
    EXPECT_EQ(u.icon, row.icon);
    EXPECT_EQ(u.price, row.price);
    EXPECT_FALSE(u.isUnlocked);
    EXPECT_EQ(u.damage, row.effect == DAMAGE ? static_cast<int>(row.value) : 0);
    EXPECT_DOUBLE_EQ(u.fireRate, row.effect == FIRERATE ? row.value : 0);
    EXPECT_DOUBLE_EQ(u.reloadSpeed, row.effect == RELOAD ? row.value : 0);
    EXPECT_EQ(u.health, row.effect == HEALTH);
    EXPECT_EQ(u.magSize, row.effect == AMMO ? static_cast<int>(row.value) : 0);
    EXPECT_DOUBLE_EQ(u.criticalHit, row.effect == CRITICAL ? row.value : 0);
}

struct List {
    const char* weapon;
    std::vector<UpgradeData> (*make)();
    std::vector<Row> rows;
};

// clang-format off
const List LISTS[] = {
    {"pistol", &UpgradeDataFactory::createPistolData, {
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 2, 25},
        {"+ FIRERATE", "UpgradeRateOfFire", FIRERATE, 0.25, 50},
        {"- RELOAD", "UpgradeReloadSpeed", RELOAD, -0.25, 115},
        {"+ HEALTH", "UpgradeHealth", HEALTH, 1, 210},
        {"+ AMMO", "UpgradeAmmo", AMMO, 4, 315},
        {"+ CRITICAL", "UpgradeCritical", CRITICAL, 0.5, 410},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 4, 475},
        {"+ FIRERATE", "UpgradeRateOfFire", FIRERATE, 0.25, 500}}},
    // Without the plus 1 of its ladder index 2 would cost 210; rounding the raw price with its fraction
    // would make index 5 cost 590.
    {"rifle", &UpgradeDataFactory::createRifleData, {
        {"+ AMMO", "UpgradeAmmo", AMMO, 4, 100},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 1, 130},
        {"- RELOAD", "UpgradeReloadSpeed", RELOAD, -0.1, 215},
        {"+ CRITICAL", "UpgradeCritical", CRITICAL, 0.25, 335},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 1, 465},
        {"+ FIRERATE", "UpgradeRateOfFire", FIRERATE, 1, 585},
        {"+ HEALTH", "UpgradeHealth", HEALTH, 1, 670},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 1, 700}}},
    // Nine entries priced over i / 8 (a list of eight would cost 35, 145, 255, ...); rounding the raw
    // price with its fraction would make index 4 cost 420.
    {"shotgun", &UpgradeDataFactory::createShotgunData, {
        {"+ CRITICAL", "UpgradeCritical", CRITICAL, 0.5, 35},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 3, 130},
        {"+ FIRERATE", "UpgradeRateOfFire", FIRERATE, 0.35, 225},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 2, 320},
        {"+ AMMO", "UpgradeAmmo", AMMO, 4, 415},
        {"- RELOAD", "UpgradeReloadSpeed", RELOAD, -0.35, 515},
        {"+ HEALTH", "UpgradeHealth", HEALTH, 1, 610},
        {"+ DAMAGE", "UpgradeDamage", DAMAGE, 3, 705},
        {"+ FIRERATE", "UpgradeRateOfFire", FIRERATE, 0.5, 800}}},
};
// clang-format on

TEST(UpgradeTable, EachListHasItsUpgradesAndPricesInOrder) {
    for (const List& list : LISTS) {
        SCOPED_TRACE(list.weapon);
        const std::vector<UpgradeData> upgrades = list.make();
        ASSERT_EQ(upgrades.size(), list.rows.size());
        for (std::size_t i = 0; i < upgrades.size(); ++i)
            expectUpgrade(upgrades[i], list.rows[i], i);
    }
}

TEST(UpgradeTable, EveryCallBuildsRecordsOfItsOwn) {
    std::vector<UpgradeData> first = UpgradeDataFactory::createRifleData();
    first[2].isUnlocked = true;
    first.resize(3);
    const std::vector<UpgradeData> second = UpgradeDataFactory::createRifleData();
    ASSERT_EQ(second.size(), 8u);
    EXPECT_FALSE(second[2].isUnlocked);
}

TEST(UpgradeTable, TheRowsComeInPistolRifleShotgunOrder) {
    EXPECT_EQ(UpgradeDataFactory::createRowData(0)[0].price, 25);
    EXPECT_EQ(UpgradeDataFactory::createRowData(1)[0].price, 100);
    EXPECT_EQ(UpgradeDataFactory::createRowData(2)[0].price, 35);
    EXPECT_THROW(UpgradeDataFactory::createRowData(3), std::out_of_range);
}

// The bought entries are the first ones, as many as the row has set flags; the shotgun's ninth is never
// among them.
TEST(UpgradeTable, BoughtDataIsTheListCutToTheRowsSetFlags) {
    TestWorld world;
    EXPECT_TRUE(UpgradeDataFactory::createBoughtData(0).empty());  // no profile yet: nothing bought
    auto& unlocks = world.save().profile()->unlocks;
    unlocks[0] = {true, true, true, false, false, false, false, false};
    unlocks[2].assign(8, true);
    EXPECT_EQ(UpgradeDataFactory::createBoughtData(0).size(), 3u);
    EXPECT_TRUE(UpgradeDataFactory::createBoughtData(1).empty());
    const std::vector<UpgradeData> shotgun = UpgradeDataFactory::createBoughtData(2);
    ASSERT_EQ(shotgun.size(), 8u);
    EXPECT_EQ(shotgun.back().price, 705);
}

}  // namespace
