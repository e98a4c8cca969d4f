// The upgrade shop on the battle's interface layer: its layout with the upgrade table's prices, the looks
// of its cells, selection, Buy in row order, Reset with its refunds, Fight, and the save when it closes.
#include "game/upgrades/UpgradeSceneUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetsSound.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/support/BattleUiFixture.h"
#include "game/battle/ui/UiSpace.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/SaveNotice.h"
#include "game/upgrades/GUpgradeModel.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/sound/SoundManager.h"
#include "support/MemorySaveStore.h"
#include "support/NodeLooks.h"
#include "support/StoredMoney.h"

namespace {

using platform::SceneNode;

// The prices of the upgrade table, row by row.
constexpr int PRICES[3][8] = {{25, 50, 115, 210, 315, 410, 475, 500},
                              {100, 130, 215, 335, 465, 585, 670, 700},
                              {35, 130, 225, 320, 415, 515, 610, 705}};

// A battle between waves: the display hidden, the profile's coins and bought flags as given, the shop open.
class Shop {
public:
    // Coins and bought flags go into the profile before init(), which reads them to price and
    // colour the cells. A flag is given as a pair of row and column, both counted from 0.
    explicit Shop(int coins, std::vector<std::pair<int, int>> bought = {}) {
        ui.hud().setVisible(false);
        setStoredMoney(profile(), coins);
        for (auto [row, col] : bought)
            profile().unlocks[row][col] = true;
        // Silences the battle's music, so that a track heard afterwards was started by the shop.
        ui.world().sound().group("tracks").stopAll();
        shop = std::make_unique<UpgradeSceneUi>(ui.uiLayer());
        shop->onFight = [this]() { ++fights; };
        shop->init();
        // The shop's buttons take taps once its first quarter second is over.
        ui.world().advanceTime(ScreenTaps::OPENING_HOLD_MS);
    }

    ProfileData& profile() { return *ui.world().save().profile(); }
    SceneNode& node(const std::string& name) {
        SceneNode* found = ui.find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Cells are found by name: row 1, column 3 is "upgrade_1_3".
    SceneNode& cell(int row, int col) {
        return node("upgrade_" + std::to_string(row) + "_" + std::to_string(col));
    }
    // The model is a component on the cell's node. The preview node carries one of its own, apart
    // from those of the 24 cells.
    GUpgradeModel& model(int row, int col) { return *cell(row, col).getComponent<GUpgradeModel>(); }
    int state(int row, int col) { return model(row, col).state.value(); }
    void tap(SceneNode& target) { ui.world().tapNode(target); }
    void tap(const std::string& name) { tap(node(name)); }
    void listen() { ui.world().sound().stopAll(); }
    bool heard(const char* id) { return ui.world().sound().isPlaying(id); }
    // The text on the screen, while shop->money() is the number behind it. Tests check both, since
    // one could change without the other.
    std::string coins() { return textOf(node("coin")); }
    // Needs both flags, so a button that is hidden or takes no taps counts as not offered.
    bool buyShown() { return node("btn_buy").visible && node("btn_buy").tappable; }
    SceneNode& preview() { return node("current"); }

    // Must stay ahead of shop. Members are destroyed in reverse order, so the shop is gone before
    // the interface layer it was built on.
    BattleUiFixture ui;
    std::unique_ptr<UpgradeSceneUi> shop;
    int fights = 0;
};

// --- opening ---

TEST(UpgradeShop, LaysOutTheGridWithTheTablesPricesAndTheButtons) {
    // With 0 coins the layout is checked in the poorest case. Prices are shown all the same.
    Shop shop(0);
    const SceneNode& root = *shop.shop->root();
    // The order of the children is part of the check: background first, the group with cells and
    // buttons next, the preview last.
    ASSERT_EQ(root.numChildren(), 3u) << "background, group, preview";
    EXPECT_EQ(imageOf(*root.childAt(0)), "Container");
    EXPECT_FLOAT_EQ(root.childAt(0)->x, 240);
    EXPECT_FLOAT_EQ(root.childAt(0)->y, 160);
    const SceneNode& group = *root.childAt(1);
    EXPECT_FLOAT_EQ(group.x, 16);
    EXPECT_FLOAT_EQ(group.y, 18);
    EXPECT_EQ(root.childAt(2), &shop.preview());

    EXPECT_EQ(imageOf(*group.childAt(0)), "Coin");
    EXPECT_FLOAT_EQ(group.childAt(0)->x, 360);
    EXPECT_FLOAT_EQ(group.childAt(0)->y, 30);
    const SceneNode& coin = shop.node("coin");
    EXPECT_EQ(coin.parent(), &group);
    EXPECT_FLOAT_EQ(coin.x, 371);
    EXPECT_FLOAT_EQ(coin.y, 22);
    EXPECT_FLOAT_EQ(coin.scaleX, 0.5f);

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 8; ++col) {
            SCOPED_TRACE("upgrade_" + std::to_string(row) + "_" + std::to_string(col));
            const SceneNode& cell = shop.cell(row, col);
            EXPECT_EQ(cell.parent(), &group);
            // Columns are 33 apart and rows 48, within the group: x runs from 78 to 78 + 33 * 7 =
            // 309, and y takes 68, 116 and 164.
            EXPECT_FLOAT_EQ(cell.x, 78 + 33 * col);
            EXPECT_FLOAT_EQ(cell.y, 68 + 48 * row);
            EXPECT_FLOAT_EQ(cell.scaleX, 0.5f);
            EXPECT_TRUE(cell.tappable && cell.tappableChildren);
            EXPECT_EQ(imageOf(*cell.childByName("icon")), shop.model(row, col).data->icon);
            EXPECT_FLOAT_EQ(cell.childByName("backing")->y, 30);
            const SceneNode& price = *cell.childByName("price");
            EXPECT_FLOAT_EQ(price.x, -20);
            EXPECT_FLOAT_EQ(price.y, 11);
            EXPECT_FLOAT_EQ(price.scaleX, 0.4f);
            // Compared with the test's own copy of the table, so a changed price has to be changed
            // in both places.
            EXPECT_EQ(textOf(price), std::to_string(PRICES[row][col]));
            // The overlay must come after icon, backing and price in the order of children, as it
            // marks the state on top of them.
            EXPECT_EQ(cell.lastChild()->name, "overlay");
        }
    }
    const struct {
        const char* name;
        const char* image;
        float x, y;
    } buttons[] = {{"btn_buy", "ButtonBuy", 383, 161},
                   {"btn_reset", "ButtonReset", 80, 202},
                   {"btn_fight", "ButtonFight", 220, 235}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const SceneNode& button = shop.node(b.name);
        EXPECT_EQ(button.parent(), &group);
        EXPECT_EQ(imageOf(button), b.image);
        EXPECT_FLOAT_EQ(button.x, b.x);
        EXPECT_FLOAT_EQ(button.y, b.y);
    }
    // Buy is left out of these two checks, because whether it takes taps depends on the coins.
    EXPECT_TRUE(shop.node("btn_reset").tappable);
    EXPECT_TRUE(shop.node("btn_fight").tappable);

    SceneNode& preview = shop.preview();
    EXPECT_FLOAT_EQ(preview.x, 400);
    EXPECT_FLOAT_EQ(preview.y, 100);
    // Full size, where the cells of the grid are drawn at half.
    EXPECT_FLOAT_EQ(preview.scaleX, 1);
    const SceneNode& label = *preview.childByName("label");
    EXPECT_FLOAT_EQ(label.x, -32);
    EXPECT_FLOAT_EQ(label.y, 50);
    EXPECT_FLOAT_EQ(label.scaleX, 0.3f);
}

// The profile is corrected as the shop opens, without waiting for it to close: 123456 becomes
// 99999 in the profile, in the shop's own count and on the screen.
TEST(UpgradeShop, OpeningHidesTheWorldPlaysTheMenuMusicAndKeepsTheCoinsWithinTheirBound) {
    Shop shop(123456);
    EXPECT_FALSE(shop.ui.battle().space().isVisible());
    EXPECT_TRUE(shop.ui.world().sound().group("tracks").isPlaying(AssetsSound::MENUS));
    EXPECT_EQ(shop.profile().storedMoney(), 99999) << "stored back clamped";
    EXPECT_EQ(shop.shop->money(), 99999);
    EXPECT_EQ(shop.coins(), "99999");
}

TEST(UpgradeShop, WithFewerCoinsThanAnyPriceOnlyTheFirstCellIsSelectedAndNothingCanBeBought) {
    // One coin below 25, the lowest price in the table.
    Shop shop(24);
    // The first cell is selected on opening even when it cannot be paid for, so the preview has
    // something to show.
    EXPECT_EQ(shop.state(0, 0), GUpgradeModel::STATE_SELECTED);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (row || col) {
                EXPECT_EQ(shop.state(row, col), GUpgradeModel::STATE_NOT_AVAILABLE) << row << "," << col;
            }
        }
    }
    EXPECT_FLOAT_EQ(shop.cell(0, 0).alpha, 1);
    // Selecting does not repaint the backing. The cell was not available before, so it keeps the
    // grey one.
    EXPECT_EQ(imageOf(*shop.cell(0, 0).childByName("backing")), "CostContainerGrey") << "its earlier state's";
    EXPECT_FALSE(shop.buyShown());
    SceneNode& preview = shop.preview();
    EXPECT_EQ(textOf(*preview.childByName("label")), "+ DAMAGE");
    EXPECT_EQ(textOf(*preview.childByName("price")), "25");
    // The preview uses the plain backing even for an upgrade that cannot be afforded, and shows no
    // state overlay.
    EXPECT_EQ(imageOf(*preview.childByName("backing")), "CostContainer");
    EXPECT_FALSE(preview.getComponent<GUpgradeModel>()->overlay()->visible);
}

TEST(UpgradeShop, CoinsEqualToAPriceMakeItAvailableAndBuyable) {
    // Exactly the price of row 2's first upgrade, to show that the comparison includes equality.
    // Row 1 starts at 100 and stays out of reach.
    Shop shop(35);
    EXPECT_TRUE(shop.buyShown()) << "the pistol's first, at 25";
    EXPECT_EQ(shop.state(1, 0), GUpgradeModel::STATE_NOT_AVAILABLE) << "100";
    EXPECT_EQ(shop.state(2, 0), GUpgradeModel::STATE_AVAILABLE) << "35";
    EXPECT_EQ(shop.state(0, 1), GUpgradeModel::STATE_NOT_AVAILABLE) << "only the first of a row";
    // Buy follows the selection: after this tap it stands for the upgrade at 35, which takes all
    // the coins there are.
    shop.tap(shop.cell(2, 0));
    EXPECT_TRUE(shop.buyShown());
}

// --- the looks ---

struct LookCase {
    // One look of a cell: state is the number the model holds, and the fields after bought are
    // what the cell must then show.
    const char* name;
    int state;
    bool bought;
    float alpha;
    const char* overlay;  // "" when hidden
    float overlayX;
    bool backing;
    bool price;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradeCellLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(UpgradeCellLook, FollowsItsState) {
    const LookCase c = GetParam();
    Shop shop(0);
    GUpgradeModel& model = shop.model(1, 3);
    // Set before the state, because the look of a selected cell depends on it as well: price and
    // backing show only while it is not bought.
    model.data->isUnlocked = c.bought;
    // State 1 is entered from 0 and the others from 1, so what is checked comes from a real change
    // of state and is not left over from opening the shop.
    model.state.setValue(c.state == 1 ? 0 : 1);  // from a state of another look
    model.state.setValue(c.state);
    SceneNode& cell = shop.cell(1, 3);
    EXPECT_FLOAT_EQ(cell.alpha, c.alpha);
    const SceneNode& overlay = *model.overlay();
    EXPECT_EQ(overlay.visible, c.overlay[0] != 0);
    if (overlay.visible) {
        EXPECT_EQ(imageOf(overlay), c.overlay);
        // The purchased mark is the one that sits off centre, at -33. The others are at 0.
        EXPECT_FLOAT_EQ(overlay.x, c.overlayX);
        EXPECT_FLOAT_EQ(overlay.y, 0);
    }
    EXPECT_EQ(cell.childByName("backing")->visible, c.backing);
    EXPECT_EQ(cell.childByName("price")->visible, c.price);
}

// The last two cases share state 3 and differ only in the bought flag, which is what removes price
// and backing.
INSTANTIATE_TEST_SUITE_P(
    UpgradeShop, UpgradeCellLook,
    ::testing::Values(LookCase{"NotAvailable", 0, false, 0.25f, "UpgradeGrey", 0, true, true},
                      LookCase{"Available", 1, false, 1, "", 0, true, true},
                      LookCase{"Purchased", 2, true, 1, "UpgradePurchased", -33, false, false},
                      LookCase{"Selected", 3, false, 1, "UpgradeSelected", 0, true, true},
                      LookCase{"SelectedBought", 3, true, 1, "UpgradeSelected", 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeShop, TheBackingOfASelectedCellIsTheOneOfItsStateBefore) {
    Shop shop(0);
    GUpgradeModel& model = shop.model(1, 3);
    const SceneNode& backing = *shop.cell(1, 3).childByName("backing");
    // Goes through both earlier states in turn. Available leaves the plain backing and not
    // available the grey one, and selecting keeps whichever it finds.
    model.state.setValue(GUpgradeModel::STATE_AVAILABLE);
    model.state.setValue(GUpgradeModel::STATE_SELECTED);
    EXPECT_EQ(imageOf(backing), "CostContainer");
    model.state.setValue(GUpgradeModel::STATE_NOT_AVAILABLE);
    model.state.setValue(GUpgradeModel::STATE_SELECTED);
    EXPECT_EQ(imageOf(backing), "CostContainerGrey");
}

// --- selecting ---

TEST(UpgradeShop, AnAffordableUpgradeAfterOneNotBoughtIsSelectedButNotOffered) {
    // Coins are plenty for the 115 of this upgrade. What holds it back is that columns 0 and 1 of
    // its row are not bought.
    Shop shop(1000);
    shop.listen();
    shop.tap(shop.cell(0, 2));
    EXPECT_TRUE(shop.heard(AssetsSound::IMPACTFLESH0));
    EXPECT_EQ(shop.state(0, 2), GUpgradeModel::STATE_SELECTED);
    EXPECT_EQ(shop.state(0, 0), GUpgradeModel::STATE_AVAILABLE) << "the earlier selection is plain again";
    SceneNode& cell = shop.cell(0, 2);
    EXPECT_FLOAT_EQ(cell.alpha, 1);
    EXPECT_EQ(imageOf(*shop.model(0, 2).overlay()), "UpgradeSelected");
    // Still grey under the selection, as the cell was not available before the tap.
    EXPECT_EQ(imageOf(*cell.childByName("backing")), "CostContainerGrey");
    EXPECT_TRUE(cell.childByName("price")->visible);
    // Being selected and affordable is not enough: the upgrade before it in the row must be bought
    // first.
    EXPECT_FALSE(shop.buyShown());
    EXPECT_EQ(textOf(*shop.preview().childByName("label")), "- RELOAD");
    EXPECT_EQ(textOf(*shop.preview().childByName("price")), "115");
}

TEST(UpgradeShop, ABoughtUpgradeIsSelectedWithoutItsPriceWhileThePreviewShowsIt) {
    // The flag is there when the shop opens, so (1, 0) counts as bought without a purchase in this
    // test.
    Shop shop(1000, {{1, 0}});
    shop.tap(shop.cell(1, 0));
    SceneNode& cell = shop.cell(1, 0);
    EXPECT_TRUE(shop.model(1, 0).overlay()->visible);
    EXPECT_FALSE(cell.childByName("price")->visible);
    EXPECT_FALSE(cell.childByName("backing")->visible);
    EXPECT_FALSE(shop.buyShown());
    SceneNode& preview = shop.preview();
    // The preview has its own price node and shows it even for a bought upgrade, unlike the cell.
    EXPECT_TRUE(preview.childByName("price")->visible);
    EXPECT_EQ(textOf(*preview.childByName("price")), "100");
    EXPECT_EQ(imageOf(*preview.childByName("backing")), "CostContainer");
    // Buying or owning one upgrade opens just the next in its row, here at 130 of 1000 coins.
    EXPECT_EQ(shop.state(1, 1), GUpgradeModel::STATE_AVAILABLE) << "the next after a bought one";
}

// --- buying ---

TEST(UpgradeShop, BuyTakesThePriceAndMovesAlongTheRow) {
    // Two purchases are possible: 100 - 25 = 75, then 75 - 50 = 25, which is short of the third
    // price of 115.
    Shop shop(100);
    shop.listen();
    shop.tap("btn_buy");
    EXPECT_TRUE(shop.heard(AssetsSound::MONEY));
    EXPECT_EQ(shop.shop->money(), 75);
    EXPECT_EQ(shop.coins(), "75");
    EXPECT_EQ(shop.state(0, 0), GUpgradeModel::STATE_PURCHASED);
    // The selection moves on by itself, so a second tap on Buy takes the next upgrade without a
    // tap on its cell.
    EXPECT_EQ(shop.state(0, 1), GUpgradeModel::STATE_SELECTED);
    EXPECT_TRUE(shop.buyShown()) << "50 of 75";

    shop.tap("btn_buy");
    EXPECT_EQ(shop.shop->money(), 25);
    // The selection moves on even to an upgrade that cannot be paid for. Only the Buy button goes.
    EXPECT_EQ(shop.state(0, 2), GUpgradeModel::STATE_SELECTED);
    EXPECT_FALSE(shop.buyShown()) << "115 of 25";
    EXPECT_EQ(textOf(*shop.preview().childByName("label")), "- RELOAD");

    shop.tap("btn_buy");  // hidden: the tap lands on nothing that buys
    EXPECT_EQ(shop.shop->money(), 25);
    EXPECT_FALSE(shop.model(0, 2).data->isUnlocked);
}

TEST(UpgradeShop, ADoubleTapOnBuyBuysOnlyWhatIsAffordable) {
    Shop shop(25);
    shop.tap("btn_buy");
    // After the first tap the selection is on the next upgrade, at 50 with 0 coins left. This tap
    // must neither buy it nor take the count below 0.
    shop.tap("btn_buy");
    EXPECT_EQ(shop.shop->money(), 0);
    EXPECT_TRUE(shop.model(0, 0).data->isUnlocked);
    EXPECT_FALSE(shop.model(0, 1).data->isUnlocked);
}

TEST(UpgradeShop, BuyingTheLastOfARowLeavesTheSelectionOnIt) {
    // The first seven of the row are bought and the coins match the eighth's price of 500 exactly.
    Shop shop(500, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}});
    shop.tap(shop.cell(0, 7));
    ASSERT_TRUE(shop.buyShown());
    shop.tap("btn_buy");
    EXPECT_EQ(shop.shop->money(), 0);
    // There is no next cell to move to, so the cell shows as selected and not as purchased. That
    // it was bought can be told only from its flag.
    EXPECT_EQ(shop.state(0, 7), GUpgradeModel::STATE_SELECTED);
    EXPECT_TRUE(shop.model(0, 7).data->isUnlocked);
    EXPECT_FALSE(shop.buyShown());
}

// --- reset ---

TEST(UpgradeShop, ResetWithNothingBoughtChangesNoMoneyAndStillSounds) {
    Shop shop(60);
    // Moves the selection off the first cell, so that its return to the first by Reset can be seen
    // in the preview.
    shop.tap(shop.cell(2, 0));
    shop.listen();
    shop.tap("btn_reset");
    EXPECT_EQ(shop.shop->money(), 60);
    // This sound is also the one a tap on a cell plays, and both are expected from a single tap on
    // Reset.
    EXPECT_TRUE(shop.heard(AssetsSound::IMPACTFLESH0));
    EXPECT_TRUE(shop.heard(AssetsSound::IMPACTFLESH1));
    EXPECT_EQ(shop.state(0, 0), GUpgradeModel::STATE_AVAILABLE) << "no selection look after a Reset";
    EXPECT_EQ(textOf(*shop.preview().childByName("label")), "+ DAMAGE")
        << "the preview follows the first cell";
    // Although no cell looks selected, Buy stands for the first one, at 25 of 60 coins.
    EXPECT_TRUE(shop.buyShown());
}

TEST(UpgradeShop, ResetRefundsEverythingBeyond99999AndTheProfileReceives99999) {
    std::vector<std::pair<int, int>> all;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col)
            all.emplace_back(row, col);
    // Starts at the most coins a profile keeps with all 24 upgrades bought, so the whole refund
    // lies above the bound.
    Shop shop(99999, all);
    shop.tap("btn_reset");
    // The three sums are the rows of the price table. Together they refund 8255, and 99999 + 8255
    // = 108254: the shop's own count is not bounded while it is open.
    EXPECT_EQ(shop.shop->money(), 99999 + 2100 + 3200 + 2955);
    EXPECT_EQ(shop.coins(), "108254");
    shop.tap("btn_reset");
    EXPECT_EQ(shop.shop->money(), 108254) << "a second Reset refunds nothing";

    // The bound applies when the coins go back to the profile, and the cleared flags are written
    // there at the same time.
    shop.shop->dispose();
    EXPECT_EQ(shop.profile().storedMoney(), 99999);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(shop.profile().getWeaponUpgradeUnlockedCount(row), 0);
}

// --- fight and closing ---

TEST(UpgradeShop, FightCallsItsHandlerOnce) {
    Shop shop(0);
    shop.tap("btn_fight");
    // The shop is still open after the first tap, as it leaves closing to its owner. A second tap
    // therefore reaches the button and has to be ignored.
    shop.tap("btn_fight");
    EXPECT_EQ(shop.fights, 1);
    EXPECT_NE(shop.shop->root(), nullptr) << "open until its owner closes it";
}

TEST(UpgradeShop, ClosingWritesTheFlagsAndCoinsSavesAndShowsTheWorld) {
    Shop shop(300, {{2, 0}});
    // The first cell is selected on opening and the selection moves along the row, so these two
    // taps need no cell tapped in between.
    shop.tap("btn_buy");  // pistol 0, 25
    shop.tap("btn_buy");  // pistol 1, 50
    shop.tap(shop.cell(1, 0));
    shop.tap("btn_buy");  // rifle 0, 100
    // Taken after the purchases, so the single write expected below belongs to closing.
    const int writes = shop.ui.world().store().writeCount;
    shop.shop->dispose();
    // Closing twice must be harmless: the second call adds no write.
    shop.shop->dispose();

    EXPECT_EQ(shop.ui.world().store().writeCount, writes + 1);
    EXPECT_TRUE(shop.ui.battle().space().isVisible());
    EXPECT_EQ(shop.ui.find("upgrade_0_0"), nullptr) << "the shop's nodes are gone";
    EXPECT_EQ(shop.shop->root(), nullptr);

    // What the store now holds, read as the next start would.
    SaveGameRepository reread(&shop.ui.world().store());
    reread.init();
    reread.selectProfile(0);
    ProfileData& saved = *reread.profile();
    // 300 - 175 = 125. The upgrade bought before the shop opened costs nothing here and is still
    // counted in row 2 below.
    EXPECT_EQ(saved.storedMoney(), 300 - 25 - 50 - 100);
    EXPECT_EQ(saved.getWeaponUpgradeUnlockedCount(0), 2);
    EXPECT_EQ(saved.getWeaponUpgradeUnlockedCount(1), 1);
    EXPECT_EQ(saved.getWeaponUpgradeUnlockedCount(2), 1);
    // One flag from each row, with row and column in the same order as in the shop: swapped
    // indexes could still give the right counts.
    EXPECT_TRUE(saved.unlocks[1][0] && saved.unlocks[2][0] && saved.unlocks[0][1]);
}

TEST(UpgradeShop, CoinsPaidToTheProfileWhileTheShopIsOpenAreKeptWhenItCloses) {
    Shop shop(300);
    shop.tap("btn_buy");  // pistol 0, 25
    // A kill's payment still queued when the wave ended, handled while the shop is open.
    shop.profile().setMoney(shop.profile().money() + 12);
    shop.shop->dispose();
    // Gives 287. Writing the shop's own count of 275 over the profile would lose the 12 coins, so
    // closing has to carry over what was spent and keep what came in meanwhile.
    EXPECT_EQ(shop.profile().storedMoney(), 300 - 25 + 12);
}

TEST(UpgradeShop, ClosingWithoutBuyingStillSaves) {
    Shop shop(40, {{0, 0}});
    // Taken after opening, so a write made while the shop opens would not count as the one from
    // closing.
    const int writes = shop.ui.world().store().writeCount;
    shop.shop->dispose();
    EXPECT_EQ(shop.ui.world().store().writeCount, writes + 1);
    EXPECT_EQ(shop.profile().storedMoney(), 40);
    EXPECT_TRUE(shop.profile().unlocks[0][0]);
    EXPECT_EQ(shop.profile().getWeaponUpgradeUnlockedCount(0), 1);
}

TEST(UpgradeShop, AShopThatIsNeverClosedSavesNothing) {
    int writes = 0;
    {
        Shop shop(40);
        writes = shop.ui.world().store().writeCount;
        shop.tap("btn_buy");
        // Destroys the shop without dispose(), as happens when the battle is torn down around it.
        // Its nodes go, but nothing is handed back.
        shop.shop.reset();
        EXPECT_EQ(shop.ui.world().store().writeCount, writes);
        EXPECT_EQ(shop.ui.find("upgrade_0_0"), nullptr);
        // The 25 spent are known only to the shop until it closes, so the profile still holds all
        // 40 coins.
        EXPECT_EQ(shop.profile().storedMoney(), 40);
    }
}

// --- save trouble ---

// A save line not told yet shows inside the screen of every shape, where nothing but the shop's background
// is drawn; the next shop has none.
TEST(UpgradeShop, ASaveLineNotToldYetShowsInsideEveryScreenShapeClearOfTheShopOnce) {
    // The first entry fixes the type of the list and the others convert to it. The shapes run from
    // 4:3 through 3:2 and 16:9 to the very wide 20:9.
    for (const auto& [width, height] : {std::pair{960, 640}, {1024, 768}, {1280, 720}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Built by hand, because Shop has no way to choose the screen's size.
        BattleUiFixture ui(0, width, height);
        ui.hud().setVisible(false);
        MemorySaveStore& store = ui.world().store();
        // Must be set before push(), whose failed write is what leaves a line to be told. The
        // failure also prints to stderr, which is captured and dropped to keep the test's output
        // readable.
        store.failWrites = true;
        store.trouble = SaveTrouble::NoDataFolder;  // the longest line
        testing::internal::CaptureStderr();
        ui.world().save().push();
        testing::internal::GetCapturedStderr();
        auto shop = std::make_unique<UpgradeSceneUi>(ui.uiLayer());
        shop->init();

        const SceneNode* line = ui.find(SaveNotice::NODE);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->parent(), shop->root());
        EXPECT_EQ(textOf(*line), "PROGRESS CANNOT BE SAVED: THERE IS NO DATA FOLDER");
        const std::optional<platform::Rect> area = worldBounds(*line);
        // The bounds are optional, so they are asserted before they are read.
        ASSERT_TRUE(area);
        const platform::LetterboxViewport& screen = ui.world().screen();
        // Measured against the edges of the whole screen in the scene's coordinates, which change
        // with its shape.
        EXPECT_GE(area->x, screen.screenLeft());
        EXPECT_LE(area->x + area->width, screen.screenRight());
        EXPECT_GE(area->y, screen.screenTop());
        EXPECT_LE(area->y + area->height, screen.screenBottom());
        // The line itself and the shop's background are left out of the search. Any other node
        // found over the area is named in the failure.
        EXPECT_EQ(drawnOver(*shop->root(), *area, {SaveNotice::NODE, "Container"}), std::vector<std::string>{});

        // The new shop is constructed before the assignment destroys the old one, but its init()
        // runs afterwards, so the search below cannot find the first shop's line. Destroying a
        // shop does not save, so no new trouble arises in between.
        shop = std::make_unique<UpgradeSceneUi>(ui.uiLayer());
        shop->init();
        EXPECT_EQ(ui.find(SaveNotice::NODE), nullptr);
    }
}

}  // namespace
