/*
 * Drives the character gallery through a TestWorld: it enters the scene, taps portraits, the
 * backdrop and the done button, and checks what is shown and heard. The fixture opens the scene
 * and runs one frame before it looks up the portraits. Tests that tap must first let the opening
 * hold pass, or the taps are not taken. Selection is checked over the whole row of portraits, so a
 * portrait left highlighted by an earlier tap is caught.
 */
#include "game/scenes/CharacterScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "AssetsSound.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "support/TestWorld.h"

namespace {

class CharacterSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.startUp();
        world.scenes().setScene(std::make_shared<CharacterScene>());
        world.advanceFrame();
        portraits = world.find("Portraits");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use portraits
        // without checking it again.
        ASSERT_NE(portraits, nullptr);
        ASSERT_EQ(portraits->numChildren(), CharacterScene::PORTRAITS.size());
    }
    // The gallery's first quarter second, in which it takes no tap.
    void letTheGallerySettle() { world.advanceTime(ScreenTaps::OPENING_HOLD_MS); }
    // Gives a marker text when the node or its text is missing, so the comparison fails with a
    // readable message and no null pointer is followed.
    std::string description() {
        const platform::SceneNode* node = world.find("Description");
        const auto* text = node ? node->getComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no description>";
    }
    void expectSelected(std::size_t pick) {
        for (std::size_t i = 0; i < portraits->numChildren(); ++i) {
            const platform::SceneNode* p = portraits->childAt(i);
            EXPECT_EQ(p->name, CharacterScene::PORTRAITS[i]);
            EXPECT_FLOAT_EQ(p->scaleX, i == pick ? 1.1f : 0.75f) << "picked " << pick << ", portrait " << i;
            EXPECT_FLOAT_EQ(p->scaleY, i == pick ? 1.1f : 0.75f);
            EXPECT_FLOAT_EQ(p->alpha, i == pick ? 1.0f : 0.8f);
        }
        EXPECT_EQ(description(), CharacterScene::DESCRIPTIONS[pick]);
    }

    TestWorld world;
    // Points into the scene's node tree and does not own it, so it must not be used once the scene
    // has been left.
    platform::SceneNode* portraits = nullptr;
};

TEST_F(CharacterSceneTest, TheFirstPortraitIsSelectedOnEntering) {
    expectSelected(0);
    EXPECT_TRUE(world.sound().isPlaying(AssetsSound::IMPACTFLESH1));
    // The last portrait stands 30 lower than the others.
    EXPECT_FLOAT_EQ(portraits->childAt(4)->y, portraits->childAt(3)->y + 30);
}

// Each tap selects the tapped portrait alone, again and again, whatever was selected before.
TEST_F(CharacterSceneTest, ATapSelectsThatPortraitAndShowsItsDescription) {
    letTheGallerySettle();
    // Covers the last portrait, a jump back to the first and a second tap on the one already
    // selected, which must keep it selected and play the sound again.
    for (std::size_t pick : {3u, 4u, 1u, 2u, 0u, 0u, 4u}) {
        // Silences the sound of entering or of the previous tap, which could otherwise still be
        // playing and satisfy the check below.
        world.sound().stopAll();
        world.tapNode(*portraits->childAt(pick));
        expectSelected(pick);
        EXPECT_TRUE(world.sound().isPlaying(AssetsSound::IMPACTFLESH1)) << pick;
        world.advanceFrame();
    }
}

// A tap on the backdrop, away from every portrait, keeps the selection.
TEST_F(CharacterSceneTest, ATapOffThePortraitsChangesNothing) {
    letTheGallerySettle();
    // Picks 2 first, so that a fall back to the starting selection 0 would be noticed.
    world.tapNode(*portraits->childAt(2));
    world.tapWorld(240, 20);
    expectSelected(2);
}

TEST_F(CharacterSceneTest, DoneReturnsToTheMenu) {
    platform::SceneNode* done = world.find("ButtonDone");
    ASSERT_NE(done, nullptr);
    letTheGallerySettle();
    world.tapNode(*done);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(world.scenes().current()), nullptr);
    // The menu is already the current scene after the tap; its nodes are looked up only after one
    // more frame.
    world.advanceFrame();
    EXPECT_EQ(world.find("Portraits"), nullptr);
    EXPECT_NE(world.find("HighScore"), nullptr);
}

}  // namespace
