// The headless harness's development scene of the survivor: the real start-up, then the floor with a
// survivor from the player builder in place of the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "E2e.h"
#include "HeadlessOptions.h"
#include "platform/scene/Image.h"
#include "platform/texture/Texture.h"

namespace {

using DevSceneTest = e2e::FreshHomeTest;

std::string imageOf(const platform::SceneNode& node) {
    const auto* image = node.getComponent<platform::Image>();
    return image && image->texture() ? image->texture()->name() : "";
}

// The real start-up, then the scene in place of the main menu, for 3.6 s; nullptr when the run failed.
std::unique_ptr<headless::HeadlessRun> playScene(const std::string& scene) {
    const headless::HeadlessOptions options =
        headless::parseOptions({"--size", "960x640", "--ms", "3600", "--scene", scene});
    auto run = std::make_unique<headless::HeadlessRun>(options, e2e::bakedDataFolder());
    std::ostringstream out;
    std::ostringstream err;
    if (run->play(options, out, err) != 0) {
        ADD_FAILURE() << err.str();
        return nullptr;
    }
    return run;
}

TEST_F(DevSceneTest, TheSurvivorStandsOnTheFloorArmedAndTurned) {
    const auto played = playScene("survivor");
    ASSERT_NE(played, nullptr);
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

// The enemies' scene: the seven kinds round the survivor on the floor, each facing it, their clips playing.
TEST_F(DevSceneTest, TheSevenEnemyKindsStandRoundTheSurvivorFacingIt) {
    const auto played = playScene("enemies");
    ASSERT_NE(played, nullptr);
    const platform::SceneNode& space = *played->find("ActorLayer")->childAt(0);
    ASSERT_EQ(space.numChildren(), 9u);  // the floor, the survivor, seven enemies
    const platform::SceneNode& survivor = *space.childAt(1);
    const char* looks[] = {
        "ZombieTorsoWalk",   "ZombieArmourTorsoWalk",   "BruteTorsoWalk", "BruteArmourTorsoWalk",
        "ExploderTorsoWalk", "ExploderArmourTorsoWalk", "Spawn"};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(looks[i]);
        const platform::SceneNode& enemy = *space.childAt(i + 2);
        const platform::SceneNode& body = *enemy.childAt(i < 6 ? 1 : 0);  // the torso, or the spawner's pod
        const std::string image = imageOf(body);
        EXPECT_EQ(image.substr(0, std::string(looks[i]).size()), looks[i]);
        EXPECT_NE(image, std::string(looks[i]) + "0");  // the clip has moved on
        const float facing = std::atan2(survivor.y - enemy.y, survivor.x - enemy.x);
        EXPECT_NEAR(std::remainder(body.rotation - facing, 2 * M_PI), 0, 1e-4);
        EXPECT_NEAR(std::hypot(enemy.x - survivor.x, enemy.y - survivor.y), 105, 0.01);
    }
}

}  // namespace
