// The headless harness's development scenes, each through the real start-up in place of the main menu:
// the floor with a survivor from the player builder, and the lost game-over panel with a new high score.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Constants.h"
#include "E2e.h"
#include "HeadlessOptions.h"
#include "app/LocalSaveStore.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/texture/Texture.h"

namespace {

using DevSceneTest = e2e::FreshHomeTest;

// The game run headless for 3.6 s with the development scene in place of the main menu.
std::unique_ptr<headless::HeadlessRun> play(const char* scene) {
    const headless::HeadlessOptions options =
        headless::parseOptions({"--size", "960x640", "--ms", "3600", "--scene", scene});
    auto run = std::make_unique<headless::HeadlessRun>(options, e2e::bakedDataFolder());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run->play(options, out, err), 0) << err.str();
    return run;
}

std::string imageOf(const platform::SceneNode& node) {
    const auto* image = node.getComponent<platform::Image>();
    return image && image->texture() ? image->texture()->name() : "";
}

TEST_F(DevSceneTest, TheSurvivorStandsOnTheFloorArmedAndTurned) {
    const std::unique_ptr<headless::HeadlessRun> played = play("survivor");
    headless::HeadlessRun& run = *played;
    ASSERT_EQ(run.find("Logo"), nullptr);  // the main menu has gone

    platform::SceneNode* layer = run.find("ActorLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->cameraGroup, 4u);
    const platform::SceneNode& space = *layer->childAt(0);
    ASSERT_EQ(space.numChildren(), 2u);
    EXPECT_EQ(imageOf(*space.childAt(0)), "Background");

    const platform::SceneNode& survivor = *space.childAt(1);
    EXPECT_FLOAT_EQ(survivor.x, 480);
    EXPECT_FLOAT_EQ(survivor.y, 320);
    const char* layers[][2] = {{"", "PlayerRadius"},
                               {"feet", "FeetWalk0"},
                               {"torso", "TorsoPistolAttack0"},
                               {"headBottom", "HeadBottom"},
                               {"headTop", "HeadTop"}};
    ASSERT_EQ(survivor.numChildren(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(layers[i][1]);
        EXPECT_EQ(survivor.childAt(i)->name, layers[i][0]);
        EXPECT_EQ(imageOf(*survivor.childAt(i)), layers[i][1]);
        EXPECT_FLOAT_EQ(survivor.childAt(i)->rotation, -0.6f);
    }
    EXPECT_FLOAT_EQ(survivor.childAt(0)->scaleX, 2.734375f);  // the pistol's range of 350
}

TEST_F(DevSceneTest, TheLostPanelRatesTheBattleAndItsNewHighScoreIsOnDiskAtOnce) {
    const std::unique_ptr<headless::HeadlessRun> played = play("gameover");
    headless::HeadlessRun& run = *played;

    platform::SceneNode* panel = run.find(GameOverUi::ROOT);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(imageOf(*panel->childAt(0)), "Container");
    const platform::SceneNode* rating = run.find("Rating");
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->getComponent<platform::Text>()->text(), "1350");
    ASSERT_NE(run.find("NewHighScore"), nullptr);
    EXPECT_TRUE(run.find("NewHighScore")->visible);

    // The record on disk, read as the next start of the game reads it.
    LocalSaveStore disk(Constants::SHARED_OBJECT_PATH);
    SaveGameRepository stored(&disk);
    stored.init();
    stored.selectProfile(0);
    EXPECT_EQ(stored.profile()->score, 1350);
    EXPECT_EQ(stored.profile()->money(), 120);
}

}  // namespace
