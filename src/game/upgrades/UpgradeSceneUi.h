#pragma once
// The upgrade shop between waves: the profile's coins, a grid of 3 rows (pistol, rifle, shotgun) by 8
// upgrades from the upgrade table, a preview of the selected upgrade with its label, and Buy, Reset and
// Fight. Purchases and refunds work on the shop's own coins and bought flags; closing the shop
// (dispose) writes them back into the profile and saves the record.
//
//     UpgradeSceneUi shop(uiRoot);
//     shop.onFight = [] { ... };   // before init
//     shop.init();                 // hides the world, plays "Menus", builds and opens the shop
//     ...
//     shop.dispose();              // once, after Fight
//
// The rules:
//   - in each row only the first upgrade not yet bought can be available, and only when the coins reach
//     its price; every later one is greyed out. Buy is shown (and takes taps) only for the selected
//     upgrade when it is not bought, affordable and first in its row or after a bought one;
//   - Buy marks it bought, takes its price (never below 0 coins) and selects the next cell of the row;
//   - Reset takes back every bought upgrade and refunds its price (the coins may then exceed 99999; the
//     profile receives at most 99999 when the shop closes);
//   - Fight calls onFight once; later taps on it do nothing.
// Node names the shop looks up: "coin", the cells "upgrade_R_C" (row, column), "btn_buy", "btn_reset",
// "btn_fight", "current" (the preview).
#include <array>
#include <functional>
#include <vector>

#include "Constants.h"
#include "framework/utility/BindableInt.h"
#include "game/upgrades/UpgradeData.h"
#include "platform/scene/SceneNode.h"

class GUpgradeModel;

class UpgradeSceneUi {
public:
    static constexpr int ROWS = Constants::WEAPON_COUNT;
    static constexpr int COLUMNS = Constants::UPGRADE_COUNT_PER_WEAPON;

    // The shop's node is appended to the parent at once, empty until init().
    explicit UpgradeSceneUi(platform::SceneNode& parent);
    ~UpgradeSceneUi();
    UpgradeSceneUi(const UpgradeSceneUi&) = delete;
    UpgradeSceneUi& operator=(const UpgradeSceneUi&) = delete;

    // Called by Fight, once; nothing until set.
    std::function<void()> onFight;

    void init();
    // Writes the bought flags and the coins (clamped to 0..99999) into the profile, saves the record,
    // disposes the shop's node and shows the world again. Coins the profile received while the shop was
    // open are added to the shop's. A second call does nothing.
    void dispose();

    // The shop's coins.
    int money() const { return _money.value(); }
    // The shop's node (none after dispose()).
    platform::SceneNode* root() const { return _root.get(); }

private:
    struct Index {
        int row = 0;
        int col = 0;
    };

    void build();
    platform::SceneNode* addCell(platform::SceneNode& parent, std::string_view name, float x, float y,
                                 float scale);
    void hook();
    void invalidate();
    void buildPreview();
    bool canBuy() const;
    void select(GUpgradeModel& cell);
    void onBuy();
    void onReset();
    void onFightTapped();

    platform::SceneNodePtr _root;
    BindableInt _money;
    // The profile's coins when the shop opened: coins that reach the profile while the shop is open (a
    // kill's payment still queued when the wave ended) are kept when it closes.
    int _openingMoney = 0;
    std::vector<std::vector<UpgradeData>> _datas;
    std::array<std::array<GUpgradeModel*, COLUMNS>, ROWS> _models{};
    GUpgradeModel* _selected = nullptr;
    Index _selectedIndex;
    bool _fought = false;
    bool _disposed = false;
};
