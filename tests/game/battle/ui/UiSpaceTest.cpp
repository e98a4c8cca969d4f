// The heads-up display in the battle's company: its elements and their places on screens of every
// shape, its bindings to the heads-up model and the wave director, the weapon box's reload request, the
// hearts drawn from the model, and the power-up badges with their slides.
#include "game/battle/ui/UiSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/utility/BindableInt.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/support/BattleUiFixture.h"
#include "game/battle/ui/UiModel.h"
#include "game/battle/waves/WaveManager.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/GpuContext.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/Text.h"
#include "platform/texture/Texture.h"
#include "support/NodeLooks.h"

namespace {

using platform::SceneNode;

struct Edges {
    float left, right, top, bottom;
};

// The visible edges in stage units. The stage is 480 by 320, which 960 by 640 pixels fills at 2
// pixels a unit; the 4:3 and 16:9 screens have another shape, so their edges need not be 0, 480, 0
// and 320.
Edges edgesOf(BattleUiFixture& ui) {
    const platform::LetterboxViewport& screen = ui.world().screen();
    return {screen.screenLeft(), screen.screenRight(), screen.screenTop(), screen.screenBottom()};
}

// --- layout ---

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then print the case's name.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class HudLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HudLayout, EightElementsInOrderHugTheVisibleEdges) {
    BattleUiFixture ui(0, GetParam().width, GetParam().height);
    const Edges e = edgesOf(ui);
    const SceneNode& hud = *ui.hud().root();
    // An assertion that stops the test, because the fixed child indices below would otherwise
    // reach past the end.
    ASSERT_EQ(hud.numChildren(), 8u);

    struct Expected {
        const char* image;  // or the node's name for groups and texts
        float x, y;
    };
    // In child order, which is also the drawing order. The bars keep x 240, the stage's middle, on
    // every screen, while the rest hang on a visible edge. The hearts node stays at (0, 0) because
    // its row is placed when it is drawn, which HudHearts checks.
    const Expected elements[] = {
        {"OverlayBottom", 240, e.top + 16},       {"OverlayTop", 240, e.top + 28},
        {"OverlayBottom", 240, e.bottom - 16},    {"hearts", 0, 0},
        {"ButtonPause", e.left + 16, e.top + 16}, {"money", e.left + 80, e.top + 16},
        {"weapon", e.right - 74, e.top + 16},     {"wave", e.left + 8, e.bottom - 16},
    };
    auto expectPlaced = [](const SceneNode& node, const Expected& expected) {
        SCOPED_TRACE(expected.image);
        // Plain images are recognised by their texture, groups and texts by their node name, so
        // one table serves both.
        EXPECT_TRUE(imageOf(node) == expected.image || node.name == expected.image);
        EXPECT_FLOAT_EQ(node.x, expected.x);
        EXPECT_FLOAT_EQ(node.y, expected.y);
    };
    for (std::size_t i = 0; i < 8; ++i)
        expectPlaced(*hud.childAt(i), elements[i]);
    EXPECT_FLOAT_EQ(hud.childAt(0)->scaleY, -1) << "the top bar is the bottom bar upside down";
    EXPECT_FLOAT_EQ(hud.childAt(2)->scaleY, 1);
    EXPECT_TRUE(hud.childAt(4)->tappable);

    const SceneNode& money = *hud.childAt(5);
    ASSERT_EQ(money.numChildren(), 2u);
    EXPECT_EQ(imageOf(*money.childAt(0)), "Points");
    EXPECT_EQ(textOf(*money.childAt(1)), "0");
    EXPECT_FLOAT_EQ(money.childAt(1)->x, 16);
    EXPECT_FLOAT_EQ(money.childAt(1)->y, -8);
    EXPECT_FLOAT_EQ(money.childAt(1)->scaleX, 0.5f);

    const SceneNode& box = *hud.childAt(6);
    EXPECT_TRUE(box.tappable);
    EXPECT_TRUE(box.tappableChildren);
    ASSERT_EQ(box.numChildren(), 5u);
    const Expected inBox[] = {{"Container", 0, 0},
                              {"Container", 48, 0},
                              {"WeaponRifle", 0, 0},
                              {"Ammo", 35, 0},
                              {"rounds", 43, -8}};
    for (std::size_t i = 0; i < 5; ++i) {
        expectPlaced(*box.childAt(i), inBox[i]);
        // Icon, ammo image and rounds text lie over the tiles; since they take no taps themselves,
        // a tap on them can reach the tile below.
        EXPECT_EQ(box.childAt(i)->tappable, i < 2) << "only the two tiles take taps: " << inBox[i].image;
    }
    // The text the label is built with: the model's ammo starts at 0, yet the label shows that
    // only after a first change.
    EXPECT_EQ(textOf(*box.childAt(4)), "123");
    EXPECT_FLOAT_EQ(box.childAt(4)->scaleX, 0.5f);

    const SceneNode& wave = *hud.childAt(7);
    EXPECT_EQ(textOf(wave), "WAVE 0/20") << "the display is built before the first wave";
    EXPECT_FLOAT_EQ(wave.scaleX, 0.3f);
    EXPECT_FLOAT_EQ(wave.alpha, 0.5f);
}

// The last argument names each case from its struct. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(UiSpace, HudLayout,
                         ::testing::Values(ScreenCase{"ThreeByTwo", 960, 640},
                                           ScreenCase{"FourByThree", 1024, 768},
                                           ScreenCase{"SixteenByNine", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- bindings ---

TEST(UiSpace, TheMoneyCounterShowsTheCoinsFromTheirFirstChange) {
    BattleUiFixture ui;
    const SceneNode& coins = *ui.find("coins");
    // The model already holds 0, so this write announces nothing and the "0" is still the text the
    // label was built with.
    ui.model().money.setValue(0);
    EXPECT_EQ(textOf(coins), "0");
    ui.model().money.setValue(99999);
    EXPECT_EQ(textOf(coins), "99999");
    ui.model().money.setValue(7);
    EXPECT_EQ(textOf(coins), "7");
}

TEST(UiSpace, TheWeaponIconFollowsTheThreeWeaponNamesOnly) {
    BattleUiFixture ui;
    const SceneNode& icon = *ui.find("icon");
    EXPECT_EQ(imageOf(icon), "WeaponRifle") << "before the first weapon name arrives";
    // The rows build on each other: an unknown name must keep the icon of the row before. "Laser"
    // keeps the pistol, the empty name keeps the shotgun, and "pistol" in lower case keeps the
    // rifle, so the match is case-sensitive.
    const char* steps[][2] = {{"Pistol", "WeaponPistol"},   {"Laser", "WeaponPistol"},
                              {"Shotgun", "WeaponShotgun"}, {"", "WeaponShotgun"},
                              {"Rifle", "WeaponRifle"},     {"pistol", "WeaponRifle"}};
    for (const auto& step : steps) {
        ui.model().weapon.setValue(std::string(step[0]));
        EXPECT_EQ(imageOf(icon), step[1]) << "after \"" << step[0] << "\"";
    }
    ui.model().weapon.setValue(std::nullopt);
    EXPECT_EQ(imageOf(icon), "WeaponRifle") << "no name leaves the icon as well";
}

TEST(UiSpace, TheRoundsShowADashWhileReloadingAndTheMagazineAfter) {
    BattleUiFixture ui;
    const SceneNode& rounds = *ui.find("rounds");
    UiModel& model = ui.model();
    model.ammo.setValue(12);
    EXPECT_EQ(textOf(rounds), "12");
    model.reloading.setValue(true);
    EXPECT_EQ(textOf(rounds), "-");
    // Two real changes, 12 to 0 and 0 to 5, so the label's ammo listener has two chances to
    // overwrite the dash. The 5 is shown only when reloading ends.
    model.ammo.setValue(0);
    model.ammo.setValue(5);
    EXPECT_EQ(textOf(rounds), "-") << "a change of the rounds while reloading";
    model.reloading.setValue(false);
    EXPECT_EQ(textOf(rounds), "5") << "the magazine's current count";
    model.ammo.setValue(4);
    EXPECT_EQ(textOf(rounds), "4");
}

TEST(UiSpace, TheWaveLabelReadsTheCurrentWaveAtEveryStartAndReturnsToItsPlace) {
    BattleUiFixture ui;
    SceneNode& label = *ui.find("wave");
    ui.waves().nextWave();
    EXPECT_EQ(textOf(label), "WAVE 1/20");
    // Moves the label away by hand, so that the position checks below prove that a wave's start
    // puts it back.
    label.setPosition(0, 0);
    ui.waves().nextWave();
    ui.waves().nextWave();
    EXPECT_EQ(textOf(label), "WAVE 3/20");
    EXPECT_FLOAT_EQ(label.x, 8);
    EXPECT_FLOAT_EQ(label.y, 320 - 16);
}

TEST(UiSpace, EitherTileOfTheWeaponBoxAsksForAReloadAndNothingElseOfTheHudDoes) {
    BattleUiFixture ui;
    SceneNode& box = *ui.find("weapon");
    struct TapCase {
        const char* what;
        float x, y;  // relative to the box
        bool reloads;
    };
    const platform::Texture* tile = box.childAt(0)->getComponent<platform::Image>()->texture();
    // The tiles are centred at 0 and 48 in the box, so the space between them is 48 less one tile
    // width; it is zero or negative if they touch or overlap.
    const float gap = 48 - tile->width();  // between the two tiles, if the art leaves one
    // Offsets from the box's origin, taken one unit inside a tile's edge for a hit and two units
    // outside for a miss. The money row cancels box.x, which puts the tap at x 100 on the stage,
    // just right of where the coin text starts (80 + 16).
    const TapCase cases[] = {
        {"first tile's corner", -tile->width() / 2 + 1, tile->height() / 2 - 1, true},
        {"weapon icon, over the first tile", 0, 0, true},
        {"rounds image, over the second tile", 35, 0, true},
        {"rounds text, over the second tile", 45, -4, true},
        {"second tile's far end", 48 + tile->width() / 2 - 1, 0, true},
        {"beyond the second tile", 48 + tile->width() / 2 + 2, 0, false},
        {"money counter", -box.x + 80 + 20, 0, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and stays set after a hit, so without this reset a later miss would
        // look like a reload.
        ActorPerceptionSystem::forceReload = false;
        ui.world().tapWorld(box.x + c.x, box.y + c.y);
        EXPECT_EQ(ActorPerceptionSystem::forceReload, c.reloads);
    }
    // A gap of 2 units or less would put the middle within a unit of a tile, too close to tell a
    // miss from a hit.
    if (gap > 2) {
        ActorPerceptionSystem::forceReload = false;
        ui.world().tapWorld(box.x + tile->width() / 2 + gap / 2, box.y + tile->height() / 2 - 1);
        EXPECT_FALSE(ActorPerceptionSystem::forceReload) << "between the tiles";
    }
}

// --- hearts ---

struct HeartsCase {
    const char* name;
    int max;
    int current;
    const char* hearts;  // F full, E empty, left to right
};

void PrintTo(const HeartsCase& c, std::ostream* os) {
    *os << c.name;
}

class HudHearts : public ::testing::TestWithParam<HeartsCase> {};

// Draws one frame, collects the quads of the hearts node, and compares first the textures in
// drawing order, then each quad's centre with a position worked out from the row's formula.
TEST_P(HudHearts, OneRowCentredUnderTheTopEdgeFullOnesFirst) {
    const HeartsCase c = GetParam();
    BattleUiFixture ui(0, 1024, 768);  // a taller screen: the row follows the visible top edge
    ui.model().healthMax.setValue(c.max);
    ui.model().healthCurrent.setValue(c.current);
    // The quads exist only after a frame has been drawn with the new health values.
    ui.step();

    const SceneNode* hearts = ui.find("hearts");
    const platform::GpuContext& gpu = ui.world().engine().context();
    std::string drawn;
    std::vector<std::pair<float, float>> centres;
    for (const auto& quad : gpu.drawnQuads()) {
        // Only the node's ordinary quads are hearts; an additive one would put an extra letter
        // into the string and shift the index of the centres after it.
        if (quad.node != hearts || quad.additive)
            continue;
        // An unexpected texture becomes "?", so it fails the comparison below with its place in
        // the row visible.
        drawn += quad.texture->name() == "HealthFull"    ? "F"
                 : quad.texture->name() == "HealthEmpty" ? "E"
                                                         : "?";
        // The mean of the four corners is the quad's centre, whatever order the corners come in.
        float x = 0, y = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            x += gpu.vertices()[quad.firstVertex + k].x / 4;
            y += gpu.vertices()[quad.firstVertex + k].y / 4;
        }
        centres.emplace_back(x, y);
    }
    EXPECT_EQ(drawn, c.hearts);

    const platform::Texture& full =
        *SceneImages::texture(G::assets()->getAtlas("AtlasUIBattle"), "HealthFull");
    const float w = full.width();
    // Where the image's drawn pixels are centred relative to the point it is drawn at (a trimmed frame's
    // pixels need not lie in its middle).
    const platform::Rect quad = platform::Image::quadRect(full);
    const float dx = quad.x + full.trimX() + full.region().width / full.scale() / 2;
    const float dy = quad.y + full.trimY() + full.region().height / full.scale() / 2;
    // The recorded vertices are in screen pixels while the layout is in stage units, so the
    // expected points go through the camera's matrix first.
    const platform::Matrix2D toScreen = ui.world().screenCamera().worldToScreen();
    const float top = ui.world().screen().screenTop();
    // Runs over the quads found, not over c.max, so a wrong count fails above without reading past
    // the end, and the case with no hearts checks nothing here.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        float sx = 0, sy = 0;
        // Each heart takes w + 4 units and the row is centred on 240. With w 16 and max 4 the row
        // is 80 wide and starts at 200, so the centres lie at 208, 228, 248 and 268, before dx
        // corrects for the trimmed image.
        toScreen.apply(
            static_cast<float>(i) * (w + 4) + 240 - (w + 4) * static_cast<float>(c.max) / 2 + w / 2 + dx,
            top + 14 + dy, sx, sy);
        EXPECT_NEAR(centres[i].first, sx, 0.01f) << "heart " << i;
        EXPECT_NEAR(centres[i].second, sy, 0.01f) << "heart " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(UiSpace, HudHearts,
                         ::testing::Values(HeartsCase{"NoPlayerYet", 0, 0, ""},
                                           HeartsCase{"Full", 3, 3, "FFF"}, HeartsCase{"Empty", 4, 0, "EEEE"},
                                           HeartsCase{"Half", 4, 2, "FFEE"}, HeartsCase{"One", 1, 1, "F"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiSpace, TheHeartsRowSpansTheScreensMiddle) {
    BattleUiFixture ui;
    ui.model().healthMax.setValue(2);
    ui.model().healthCurrent.setValue(1);
    ui.step();
    const platform::GpuContext& gpu = ui.world().engine().context();
    const SceneNode* hearts = ui.find("hearts");
    // Start values beyond any real coordinate, so the first quad replaces both. Without a single
    // quad they would average to 0 and fail the check.
    float left = 1e9f, right = -1e9f;
    for (const auto& quad : gpu.drawnQuads()) {
        if (quad.node != hearts)
            continue;
        // Reads a quad's first vertex as its left side and the second as its right side.
        left = std::min(left, gpu.vertices()[quad.firstVertex].x);
        right = std::max(right, gpu.vertices()[quad.firstVertex + 1].x);
    }
    // 960 by 640 pixels: 2 pixels a unit. The row runs from 240 - W / 2 to 240 + W / 2 - 4.
    EXPECT_NEAR((left + right) / 2, 480 - 4, 0.01f) << "the trailing gap counts in the row's width";
}

// --- badges ---

// The display's badges of that name, in drawing order.
std::vector<SceneNode*> badges(BattleUiFixture& ui, const char* name) {
    // Children are searched in order, so with two badges of one name the older comes first; the
    // off-then-on test relies on that.
    std::vector<SceneNode*> found;
    const SceneNode& hud = *ui.hud().root();
    for (std::size_t i = 0; i < hud.numChildren(); ++i) {
        if (hud.childAt(i)->name == name)
            found.push_back(hud.childAt(i));
    }
    return found;
}

struct BadgeCase {
    const char* name;
    // A pointer to member, so that one test body can run against either flag of the model.
    BindableBoolean UiModel::*flag;
    const char* node;
    const char* image;
    float y;
};

void PrintTo(const BadgeCase& c, std::ostream* os) {
    *os << c.name;
}

class HudBadges : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(HudBadges, SlideInWhileThePowerupLastsAndOutWhenItEnds) {
    const BadgeCase c = GetParam();
    BattleUiFixture ui;
    BindableBoolean& flag = ui.model().*c.flag;
    flag.setValue(true);
    // Stops the test before the next line indexes an empty list.
    ASSERT_EQ(badges(ui, c.node).size(), 1u);
    SceneNode* in = badges(ui, c.node)[0];
    EXPECT_EQ(imageOf(*in), c.image);
    EXPECT_FLOAT_EQ(in->x, 480);
    EXPECT_FLOAT_EQ(in->y, c.y);
    // A new badge is added on top of the rest of the display.
    EXPECT_EQ(in, ui.hud().root()->lastChild());
    // The slide in covers 24 units in 250 ms, from 480 to 456.
    ui.world().advanceTime(250);
    EXPECT_NEAR(in->x, 480 - 24, 0.01f);

    flag.setValue(false);
    // The slide out runs at 64 units a second: 32 after half a second, 64 after the full one, when
    // the badge is removed. From then on the test looks badges up by name and leaves the old
    // pointer alone.
    ui.world().advanceTime(500);
    EXPECT_NEAR(in->x, 480 - 24 + 32, 0.01f);
    ui.world().advanceTime(500);
    EXPECT_TRUE(badges(ui, c.node).empty()) << "gone at the end of its slide";
}

TEST_P(HudBadges, ABadgeStillSlidingInSlidesOutFromWhereItIs) {
    const BadgeCase c = GetParam();
    BattleUiFixture ui;
    BindableBoolean& flag = ui.model().*c.flag;
    flag.setValue(true);
    SceneNode* in = badges(ui, c.node).at(0);
    // Stops about halfway through the 250 ms. The test takes the position reached as it is and
    // checks only that it lies between start and end, so it does not depend on the shape of the
    // slide.
    ui.world().advanceTime(128);
    const float reached = in->x;
    EXPECT_LT(reached, 480);
    EXPECT_GT(reached, 480 - 24);
    flag.setValue(false);
    ui.world().advanceTime(500);
    EXPECT_NEAR(in->x, reached + 32, 0.01f) << "64 units in 1 s from where it was";
    // Brings the slide out to 1100 ms, past its one second.
    ui.world().advanceTime(600);
    EXPECT_TRUE(badges(ui, c.node).empty());
}

TEST_P(HudBadges, OffThenOnLeavesTheOldBadgeSlidingOutAndANewOneSlidingIn) {
    const BadgeCase c = GetParam();
    BattleUiFixture ui;
    BindableBoolean& flag = ui.model().*c.flag;
    flag.setValue(true);
    // Longer than the 250 ms slide, so the first badge rests at 456 before it is sent out.
    ui.world().advanceTime(400);
    // Both writes fall between two frames, so the old badge is still on the display when the new
    // one arrives.
    flag.setValue(false);
    flag.setValue(true);
    ASSERT_EQ(badges(ui, c.node).size(), 2u);
    SceneNode* old = badges(ui, c.node)[0];
    SceneNode* fresh = badges(ui, c.node)[1];
    ui.world().advanceTime(256);
    // 256 ms at 64 units a second is 16.384 units, while the new badge has had time to finish its
    // 250 ms slide.
    EXPECT_NEAR(old->x, 480 - 24 + 16.384f, 0.01f);
    EXPECT_NEAR(fresh->x, 480 - 24, 0.01f);
    // The old badge has now had 1056 ms and is gone; only the new one may remain.
    ui.world().advanceTime(800);
    EXPECT_EQ(badges(ui, c.node), std::vector<SceneNode*>{fresh});
}

TEST_P(HudBadges, SlidesStandStillWhileTheActorSpacesTweensArePaused) {
    const BadgeCase c = GetParam();
    BattleUiFixture ui;
    BindableBoolean& flag = ui.model().*c.flag;
    flag.setValue(true);
    ui.world().advanceTime(128);
    SceneNode* in = badges(ui, c.node).at(0);
    const float reached = in->x;
    // The badges belong to the display, but their slides run on the actor space's tweens, so
    // stopping that space holds them in place.
    ui.battle().space().setActive(false);
    ui.world().advanceTime(1000);
    EXPECT_FLOAT_EQ(in->x, reached);
    ui.battle().space().setActive(true);
    // 128 ms were played before the pause, and 122 more make up the 250 ms of the slide.
    ui.world().advanceTime(122);
    EXPECT_NEAR(in->x, 480 - 24, 0.01f) << "the rest of the slide after the pause";
    flag.setValue(false);
    ui.battle().space().setActive(false);
    // Twice the length of the slide out, so the badge could not still be there if the pause did
    // not hold it.
    ui.world().advanceTime(2000);
    EXPECT_EQ(badges(ui, c.node).size(), 1u) << "the slide-out waits as well";
    ui.battle().space().setActive(true);
    ui.world().advanceTime(1000);
    EXPECT_TRUE(badges(ui, c.node).empty());
}

// The two badges have rows of their own, at y 64 and y 92, so both can show at once without
// sharing a place.
INSTANTIATE_TEST_SUITE_P(
    UiSpace, HudBadges,
    ::testing::Values(BadgeCase{"Speed", &UiModel::speedPowerup, "speed", "PowerupSpeed", 64},
                      BadgeCase{"Turbo", &UiModel::turboPowerup, "turbo", "PowerupTurbo", 92}),
    [](const auto& info) { return std::string(info.param.name); });

// --- life ---

TEST(UiSpace, ADisposedHudLeavesTheModelAndTheDirector) {
    BattleUiFixture ui;
    UiModel& model = ui.model();
    // Shows that the display was listening at all; otherwise the zeros below would prove nothing.
    EXPECT_GT(model.money.onChanged().numListeners(), 0);
    ui.hud().setVisible(false);  // as under the shop: its nodes go with the space's root
    ui.hud().dispose();
    // The signals pass different argument types, so the loop handles them through their common
    // base.
    for (SignalBase* signal : std::initializer_list<SignalBase*>{
             &model.money.onChanged(), &model.weapon.onChanged(), &model.ammo.onChanged(),
             &model.reloading.onChanged(), &model.speedPowerup.onChanged(), &model.turboPowerup.onChanged(),
             &ui.waves().onWaveStarted}) {
        EXPECT_EQ(signal->numListeners(), 0);
    }
    // Real changes, 0 to 5 and false to true, so a listener left behind would be called here and
    // touch a display that has been disposed.
    model.money.setValue(5);  // nothing of the display is reached any more
    model.speedPowerup.setValue(true);
    ui.waves().nextWave();
}

}  // namespace
