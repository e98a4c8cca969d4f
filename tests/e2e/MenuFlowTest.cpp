#include <gtest/gtest.h>

#include "E2e.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/CharacterScene.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/Tweener.h"

namespace {

using e2e::App;

class MenuFlowTest : public e2e::FreshHomeTest {
protected:
    // The base set-up has to come first: it points the game at the fresh data home before the App
    // is built. The 6000 limit must cover the engine's delayed start, the loading and the two
    // seconds without a scene.
    void SetUp() override {
        FreshHomeTest::SetUp();
        app = std::make_unique<App>();
        ASSERT_TRUE(app->until([&] { return app->scene() != nullptr; }, 6000));
    }
    void TearDown() override { app.reset(); }
    std::unique_ptr<App> app;
};

TEST_F(MenuFlowTest, LeavingTheMenuEarlyLeavesNoTitlePulseBehind) {
    app->runtime().advanceTime(500);  // the title is still scaling in
    platform::SceneNode* characters = app->find("ButtonCharacters");
    ASSERT_NE(characters, nullptr);
    characters->setScale(1);  // tappable before its own scale-in
    app->tapNode(*characters);
    ASSERT_NE(dynamic_cast<CharacterScene*>(app->scene()), nullptr);
    app->runtime().advanceTime(3000);
    // A looping tween would still be alive after these three seconds, so a count of zero shows
    // that leaving the menu removed it.
    EXPECT_EQ(G::tweener()->aliveCount(), 0u);
}

TEST_F(MenuFlowTest, TheMenuStopsTheBattleMusicAndKeepsItsOwnPlaying) {
    platform::SoundPlayer& tracks = G::sound()->group("tracks");
    EXPECT_TRUE(tracks.isPlaying("Menus"));
    app->runtime().advanceTime(1500);
    app->tapNode(*app->find("ButtonCharacters"));
    EXPECT_TRUE(tracks.isPlaying("Menus"));  // the gallery leaves it playing
    tracks.stopAll();
    tracks.playLoop("Backing");
    app->runtime().advanceTime(ScreenTaps::OPENING_HOLD_MS);  // the gallery takes taps
    app->tapNode(*app->find("ButtonDone"));
    ASSERT_NE(dynamic_cast<MainMenuScene*>(app->scene()), nullptr);
    EXPECT_TRUE(tracks.isPlaying("Menus"));
    EXPECT_FALSE(tracks.isPlaying("Backing"));
}

TEST_F(MenuFlowTest, ButtonsTakeOnlyTheirFirstTap) {
    app->runtime().advanceTime(1500);
    platform::SceneNode* characters = app->find("ButtonCharacters");
    ASSERT_NE(characters, nullptr);
    EXPECT_EQ(characters->onTap().size(), 1u);
    EXPECT_EQ(app->find("ButtonPlay")->onTap().size(), 1u);
    // The ranks image is only shown: it takes no taps and has no handler.
    platform::SceneNode* ranks = app->find("ButtonRanks");
    ASSERT_NE(ranks, nullptr);
    EXPECT_FALSE(ranks->tappable);
    EXPECT_EQ(ranks->onTap().size(), 0u);
    app->tapNode(*characters);
    BaseScene* gallery = app->scene();
    ASSERT_NE(dynamic_cast<CharacterScene*>(gallery), nullptr);
    // The old menu is disposed now; its buttons heard their one tap and nothing more.
    EXPECT_EQ(app->find("ButtonCharacters"), nullptr);
}

TEST_F(MenuFlowTest, ASecondTapOnAButtonDoesNothing) {
    app->runtime().advanceTime(1500);
    platform::SceneNode* play = app->find("ButtonPlay");
    ASSERT_NE(play, nullptr);
    platform::TapEvent tap;
    tap.target = play;
    tap.currentTarget = play;
    play->onTap().dispatch(tap);
    BaseScene* battle = app->scene();
    // The first dispatch emptied the handler list, so the second one below reaches nobody and the
    // scene pointer stays the same.
    EXPECT_EQ(play->onTap().size(), 0u);
    play->onTap().dispatch(tap);
    EXPECT_EQ(app->scene(), battle);
}

// A double tap on Characters, 16 ms apart: the gallery's Done lies under the menu's Characters button,
// and the second tap comes within the gallery's first quarter second, when its buttons take no tap, so the
// gallery stays open. After that quarter second a tap on the same spot is Done's, as before.
TEST_F(MenuFlowTest, ADoubleTapOnCharactersOpensTheGalleryAndLeavesItOpen) {
    app->runtime().advanceTime(1500);  // the buttons have scaled in
    ASSERT_NE(dynamic_cast<MainMenuScene*>(app->scene()), nullptr);
    auto tapAt = [&](float x, float y) {
        app->runtime().pointerDown(x, y);
        app->runtime().pointerUp(x, y);
        app->frames(1);
    };
    tapAt(480, 476);  // Characters
    ASSERT_NE(dynamic_cast<CharacterScene*>(app->scene()), nullptr);
    tapAt(472, 506);  // where Done now lies
    EXPECT_NE(dynamic_cast<CharacterScene*>(app->scene()), nullptr) << "the second tap reached Done";

    app->runtime().advanceTime(ScreenTaps::OPENING_HOLD_MS);
    tapAt(472, 506);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(app->scene()), nullptr)
        << "Done takes taps after the quarter second";
}

TEST_F(MenuFlowTest, DeactivationStopsUpdatesAndActivationRestartsThem) {
    app->runtime().simulateFocus(false);
    EXPECT_FALSE(app->runtime().engine().autoUpdate());
    app->runtime().simulateFocus(true);
    EXPECT_TRUE(app->runtime().engine().autoUpdate());
    EXPECT_TRUE(G::sound()->group("tracks").isPlaying("Menus"));
}

}  // namespace
