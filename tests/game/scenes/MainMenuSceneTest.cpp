/*
 * Opens the main menu in worlds of several window sizes and checks where its figures, its save
 * notice and its high score end up. The layout is based on 480 by 320 units; a window of another
 * shape shows more than that in one direction, and the figures must follow the visible edges.
 * Positions are checked in world units and, for the figures, in window pixels too. Time is
 * advanced before measuring, because the figures slide in.
 */
#include "game/scenes/MainMenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AssetsSound.h"
#include "G.h"
#include "framework/scenes/SceneManager.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/Texture.h"
#include "game/scenes/SaveNotice.h"
#include "support/MemorySaveStore.h"
#include "support/NodeLooks.h"
#include "support/TestWorld.h"

namespace {

// Where the menu's figures end on screens of other shapes: flush with the visible edges.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no world of its own, because the window size comes from the parameter and each test body
// builds its TestWorld from it.
class MainMenuEdgesTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MainMenuEdgesTest, FiguresSitOnTheVisibleEdges) {
    const ScreenCase c = GetParam();
    TestWorld world(c.width, c.height);
    world.startUp();
    world.scenes().setScene(std::make_shared<MainMenuScene>());
    world.advanceTime(2000);  // every figure has slid in

    const platform::LetterboxViewport& screen = world.screen();
    // The smaller ratio wins, so the whole 480 by 320 area stays visible: 1280 by 720 gives 2.67
    // and 2.25, so the zoom is 2.25 and 1280 / 2.25 = 569 units are visible across.
    const float zoom = std::min(c.width / 480.0f, c.height / 320.0f);
    EXPECT_FLOAT_EQ(screen.zoom(), zoom);
    EXPECT_FLOAT_EQ(static_cast<float>(G::screenZoom()), zoom);

    // Uses EXPECT_NE because the lambda returns a value, and gtest's ASSERT macros compile only in
    // functions that return void.
    auto node = [&](const char* name) {
        platform::SceneNode* n = world.find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    };
    EXPECT_FLOAT_EQ(node("Player")->x, screen.screenLeft());
    EXPECT_FLOAT_EQ(node("Player")->y, 160);
    EXPECT_FLOAT_EQ(node("Brute")->x, screen.screenRight());
    EXPECT_FLOAT_EQ(node("Standard")->x, screen.screenRight());
    EXPECT_FLOAT_EQ(node("Standard")->y, screen.screenBottom());
    EXPECT_FLOAT_EQ(node("Exploder")->x, screen.screenRight());
    EXPECT_FLOAT_EQ(node("Exploder")->y, screen.screenTop());
    EXPECT_FLOAT_EQ(node("Buttons")->y, screen.screenTop() + 188);
    EXPECT_FLOAT_EQ(node("Logo")->y, screen.screenTop() + 78);
    EXPECT_FLOAT_EQ(node("LarkmoorLogo")->y, screen.screenBottom() - 22);

    // In window pixels: the images' edges lie on the window's edges.
    auto edge = [&](const char* name, float& left, float& right, float& top, float& bottom) {
        const platform::SceneNode* n = node(name);
        const platform::Texture* t = n->getComponent<platform::Image>()->texture();
        ASSERT_NE(t, nullptr) << name;
        const float wl = n->x - t->width() / 2 - t->pivotX;
        const float wt = n->y - t->height() / 2 - t->pivotY;
        const platform::Matrix2D toScreen = world.screenCamera().worldToScreen();
        toScreen.apply(wl, wt, left, top);
        toScreen.apply(wl + t->width(), wt + t->height(), right, bottom);
    };
    float left, right, top, bottom;
    edge("Player", left, right, top, bottom);
    // Half a pixel of tolerance absorbs the rounding of zooms such as 1024 / 480.
    EXPECT_NEAR(left, 0, 0.5);
    edge("Standard", left, right, top, bottom);
    EXPECT_NEAR(right, c.width, 0.5);
    EXPECT_NEAR(bottom, c.height, 0.5);
    edge("Exploder", left, right, top, bottom);
    EXPECT_NEAR(right, c.width, 0.5);
    EXPECT_NEAR(top, 0, 0.5);
    edge("Brute", left, right, top, bottom);
    EXPECT_NEAR(right, c.width, 0.5);
}

// Save trouble not told yet: one line, inside the screen, between the buttons and the credits logo, where
// nothing but the background is drawn; told once.
TEST_P(MainMenuEdgesTest, ASaveLineSitsInsideTheScreenWhereOnlyTheBackgroundIsDrawnAndIsShownOnce) {
    const ScreenCase c = GetParam();
    TestWorld world(c.width, c.height);
    world.startUp();
    // Set after startUp, so the start itself works and only the push below leaves a notice. The
    // push must come before the menu is opened, since the menu takes the waiting line.
    world.store().failWrites = true;
    world.store().trouble = SaveTrouble::NoDataFolder;  // the longest line
    testing::internal::CaptureStderr();
    world.save().push();
    testing::internal::GetCapturedStderr();
    world.scenes().setScene(std::make_shared<MainMenuScene>());
    // Waits for the figures to reach their final places; measured earlier, one that ends up over
    // the line could still be on its way in.
    world.advanceTime(2000);

    const platform::SceneNode* line = world.find(SaveNotice::NODE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(textOf(*line), "PROGRESS CANNOT BE SAVED: THERE IS NO DATA FOLDER");
    const std::optional<platform::Rect> area = worldBounds(*line);
    // Stops here if the line has no bounds, as reading through an empty optional is undefined.
    ASSERT_TRUE(area);
    const platform::LetterboxViewport& screen = world.screen();
    EXPECT_GE(area->x, screen.screenLeft());
    EXPECT_LE(area->x + area->width, screen.screenRight());
    EXPECT_GE(area->y, screen.screenTop());
    EXPECT_LE(area->y + area->height, screen.screenBottom());
    EXPECT_NEAR(area->x + area->width / 2, 240, 1) << "centred";
    EXPECT_EQ(drawnOver(*world.scenes().current()->root(), *area,
                        {SaveNotice::NODE, "Background"}),
              std::vector<std::string>{});

    // A fresh menu in the same world: the first one has taken the notice, so the line must not
    // come back.
    world.scenes().setScene(std::make_shared<MainMenuScene>());
    world.advanceFrame();
    EXPECT_EQ(world.find(SaveNotice::NODE), nullptr);
}

// FourByThree has a zoom of 1024 / 480 = 2.13 and shows 360 units of height, 40 more than the
// base. ThreeByTwo fits exactly at zoom 2. TwentyByNine has a zoom of 1080 / 320 = 3.375 and shows
// 711 units of width.
INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuEdgesTest,
                         ::testing::Values(ScreenCase{"FourByThree", 1024, 768},
                                           ScreenCase{"SixteenByNine", 1280, 720},
                                           ScreenCase{"ThreeByTwo", 960, 640},
                                           ScreenCase{"TwentyByNine", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenuScene, ShowsTheSelectedProfilesHighScoreAndPlaysTheMenuMusic) {
    TestWorld world;
    world.startUp();
    // Set before the scene is made, so the menu finds 345 however early it builds the label.
    world.save().profile()->score = 345;
    world.scenes().setScene(std::make_shared<MainMenuScene>());
    world.advanceFrame();
    const platform::SceneNode* score = world.find("HighScore");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getComponent<platform::Text>()->text(), "HIGH SCORE 345");
    EXPECT_TRUE(world.sound().group("tracks").isPlaying(AssetsSound::MENUS));
}

}  // namespace
