// The upgrade shop's texts and price tags fit where they are drawn, with the baked fonts and art, on the
// battle's interface layer at the narrowest, the usual and the widest screen shapes: each price on its tag
// inside its grid cell, the preview's name inside the name box and its price tag on the picture's lower-left
// corner, and the coins on their plate. The frames are the ones the backdrop draws (ShopFrames.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../tools/assetbake/art/world/ShopFrames.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/battle/support/BattleUiFixture.h"
#include "game/battle/ui/UiSpace.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/upgrades/UpgradeSceneUi.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/texture/Texture.h"
#include "support/NodeLooks.h"
#include "support/StoredMoney.h"

namespace {

using assetbake::shop::Frame;
using platform::SceneNode;

std::string str(const Frame& f) {
    std::ostringstream out;
    out << "(" << f.left << ", " << f.top << ") to (" << f.right << ", " << f.bottom << ")";
    return out.str();
}

// A rectangle of a node, in the shop's own units (its root's: the 480 x 320 field).
Frame inShop(const SceneNode& root, const SceneNode& node, const platform::Rect& local) {
    Frame out{1e9, 1e9, -1e9, -1e9};
    for (const auto& [lx, ly] : {std::pair{local.x, local.y}, std::pair{local.x + local.width, local.y},
                                 std::pair{local.x, local.y + local.height},
                                 std::pair{local.x + local.width, local.y + local.height}}) {
        float wx = 0, wy = 0, sx = 0, sy = 0;
        node.localToWorld(lx, ly, wx, wy);
        EXPECT_TRUE(root.worldToLocal(wx, wy, sx, sy));
        out = {std::min<double>(out.left, sx), std::min<double>(out.top, sy), std::max<double>(out.right, sx),
               std::max<double>(out.bottom, sy)};
    }
    return out;
}

// Where a text lies: its box, as wide as its glyphs' advances and as tall as its lines.
Frame textBounds(const SceneNode& root, const SceneNode& node) {
    EXPECT_EQ(textOf(node).empty(), false) << node.name;
    return inShop(root, node, node.ownBounds().value_or(platform::Rect{}));
}

// What an image shows: its visible pixels, where the atlas trimmed its transparent margin.
Frame drawnImage(const SceneNode& root, const SceneNode& node) {
    const auto* image = node.getComponent<platform::Image>();
    EXPECT_TRUE(image && image->texture()) << node.name;
    if (!image || !image->texture()) {
        return {};
    }
    const platform::Texture& t = *image->texture();
    const platform::Rect quad = platform::Image::quadRect(t);
    return inShop(root, node,
                  {quad.x + t.trimX(), quad.y + t.trimY(), t.region().width / t.scale(),
                   t.region().height / t.scale()});
}

// Room for rounding to a hundredth of a unit.
bool holds(const Frame& outer, const Frame& inner) {
    constexpr double e = 0.01;
    return outer.left - e <= inner.left && inner.right <= outer.right + e && outer.top - e <= inner.top &&
           inner.bottom <= outer.bottom + e;
}

struct ScreenShape {
    const char* name;
    int width, height;
};
std::ostream& operator<<(std::ostream& out, const ScreenShape& s) {
    return out << s.name;
}

// The shop between waves, opened as the battle opens it: the heads-up display hidden, the profile's coins
// and bought upgrades as given.
class ShopLayout : public ::testing::TestWithParam<ScreenShape> {
protected:
    void open(int coins, const std::vector<std::pair<int, int>>& bought) {
        ui = std::make_unique<BattleUiFixture>(0, GetParam().width, GetParam().height);
        ui->hud().setVisible(false);
        ProfileData& profile = *ui->world().save().profile();
        setStoredMoney(profile, coins);
        for (auto [row, col] : bought)
            profile.unlocks[row][col] = true;
        shop = std::make_unique<UpgradeSceneUi>(ui->uiLayer());
        shop->init();
        // The shop's buttons take taps once its first quarter second is over.
        ui->world().advanceTime(ScreenTaps::OPENING_HOLD_MS);
    }
    SceneNode& node(const std::string& name) {
        SceneNode* found = ui->find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    SceneNode& cell(int row, int col) {
        return node("upgrade_" + std::to_string(row) + "_" + std::to_string(col));
    }
    const SceneNode& root() const { return *shop->root(); }

    // A grid cell's share of the grid: the columns' spacing wide and the rows' tall, round its centre.
    Frame cellFrame(int row, int col) {
        const Frame centre = inShop(root(), cell(row, col), {});
        const Frame first = inShop(root(), cell(0, 0), {});
        const double width = inShop(root(), cell(0, 1), {}).left - first.left;
        const double height = inShop(root(), cell(1, 0), {}).top - first.top;
        return {centre.left - width / 2, centre.top - height / 2, centre.left + width / 2,
                centre.top + height / 2};
    }

    std::unique_ptr<BattleUiFixture> ui;
    std::unique_ptr<UpgradeSceneUi> shop;
};

TEST_P(ShopLayout, EveryPriceStaysOnItsTagInsideItsCell) {
    // Locked, available, bought and selected cells; prices of two and three digits.
    open(1250, {{0, 0}, {0, 1}, {0, 2}, {1, 0}});
    ui->world().tapNode(cell(2, 2));
    int shown = 0;
    for (int row = 0; row < UpgradeSceneUi::ROWS; ++row) {
        for (int col = 0; col < UpgradeSceneUi::COLUMNS; ++col) {
            SCOPED_TRACE("upgrade_" + std::to_string(row) + "_" + std::to_string(col));
            const SceneNode& price = *cell(row, col).childByName("price");
            const SceneNode& tag = *cell(row, col).childByName("backing");
            if (!price.visible)
                continue;
            ++shown;
            const Frame cellBox = cellFrame(row, col);
            const Frame priceBox = textBounds(root(), price);
            const Frame tagBox = drawnImage(root(), tag);
            EXPECT_TRUE(holds(cellBox, priceBox))
                << textOf(price) << " at " << str(priceBox) << " in " << str(cellBox);
            EXPECT_TRUE(holds(cellBox, tagBox)) << "tag at " << str(tagBox) << " in " << str(cellBox);
            EXPECT_TRUE(holds(tagBox, priceBox))
                << textOf(price) << " at " << str(priceBox) << " on " << str(tagBox);
        }
    }
    EXPECT_EQ(shown, 20) << "every cell but the four bought shows its price";
}

TEST_P(ShopLayout, ThePreviewShowsEveryUpgradesNameInItsBoxAndItsPriceOnThePicturesCorner) {
    open(0, {});
    for (int row = 0; row < UpgradeSceneUi::ROWS; ++row) {
        for (int col = 0; col < UpgradeSceneUi::COLUMNS; ++col) {
            ui->world().tapNode(cell(row, col));
            SceneNode& preview = node("current");
            const SceneNode& label = *preview.childByName("label");
            const SceneNode& price = *preview.childByName("price");
            SCOPED_TRACE(textOf(label) + " " + textOf(price));
            EXPECT_EQ(textOf(price), textOf(*cell(row, col).childByName("price"))) << "the tapped upgrade";
            const Frame labelBox = textBounds(root(), label);
            EXPECT_TRUE(holds(assetbake::shop::NAME_BOX, labelBox))
                << str(labelBox) << " in " << str(assetbake::shop::NAME_BOX);
            // The picture's lower-left quarter, and the panel's edge where the tag hangs over it.
            const Frame picture = drawnImage(root(), *preview.childByName("icon"));
            const Frame corner{assetbake::shop::PREVIEW_PANEL.left, (picture.top + picture.bottom) / 2,
                               (picture.left + picture.right) / 2, picture.bottom};
            const Frame priceBox = textBounds(root(), price);
            const Frame tagBox = drawnImage(root(), *preview.childByName("backing"));
            EXPECT_TRUE(holds(corner, tagBox)) << "tag at " << str(tagBox) << " in " << str(corner);
            EXPECT_TRUE(holds(tagBox, priceBox)) << str(priceBox) << " on " << str(tagBox);
        }
    }
}

TEST_P(ShopLayout, TheCoinsStayOnTheirPlateUpToSixDigits) {
    std::vector<std::pair<int, int>> everything;
    for (int row = 0; row < UpgradeSceneUi::ROWS; ++row)
        for (int col = 0; col < UpgradeSceneUi::COLUMNS; ++col)
            everything.emplace_back(row, col);
    open(99999, everything);
    ui->world().tapNode(node("btn_reset"));
    ASSERT_EQ(textOf(node("coin")), "108254");
    const Frame coins = textBounds(root(), node("coin"));
    EXPECT_TRUE(holds(assetbake::shop::MONEY_PLATE, coins))
        << str(coins) << " on " << str(assetbake::shop::MONEY_PLATE);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ShopLayout,
                         ::testing::Values(ScreenShape{"Narrowest4by3", 1024, 768},
                                           ScreenShape{"Usual3by2", 960, 640},
                                           ScreenShape{"Widest19p5by9", 1560, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
