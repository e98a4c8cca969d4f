// The headless harness's development scenes: the real start-up, then the floor with a survivor from the
// player builder in place of the main menu, and the battle's heads-up display and shop over it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "E2e.h"
#include "HeadlessOptions.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleServices.h"
#include "support/NodeLooks.h"

namespace {

using DevSceneTest = e2e::FreshHomeTest;

TEST_F(DevSceneTest, TheSurvivorStandsOnTheFloorArmedAndTurned) {
    const headless::HeadlessOptions options =
        headless::parseOptions({"--size", "960x640", "--ms", "3600", "--scene", "survivor"});
    headless::HeadlessRun run(options, e2e::bakedDataFolder());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run.play(options, out, err), 0) << err.str();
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

}  // namespace

namespace {

// A development scene of the battle's screens, shown through the real start-up.
class DevBattleTest : public e2e::FreshHomeTest {
protected:
    void open(const char* scene) {
        options = headless::parseOptions({"--size", "960x640", "--ms", "3600", "--scene", scene});
        run = std::make_unique<headless::HeadlessRun>(options, e2e::bakedDataFolder());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(run->play(options, out, err), 0) << err.str();
    }
    std::string textAt(const char* name) const {
        const platform::SceneNode* node = run->find(name);
        return node ? textOf(*node) : "<no node>";
    }
    headless::HeadlessOptions options;
    std::unique_ptr<headless::HeadlessRun> run;
};

TEST_F(DevBattleTest, TheHudScenesPauseButtonPausesAndResumesThroughRealTaps) {
    open("hud");
    EXPECT_EQ(textAt("wave"), "WAVE 1/20");
    EXPECT_EQ(textAt("coins"), "1250");
    EXPECT_EQ(textAt("rounds"), "8");
    ASSERT_NE(run->find("speed"), nullptr);
    AbstractSpace* world = BattleServices::actorSpace();
    ASSERT_NE(world, nullptr);

    run->tapWorld(16, 16);
    ASSERT_NE(run->find("ButtonResume"), nullptr);
    EXPECT_FALSE(world->isActive());
    EXPECT_EQ(run->find("ButtonPause"), nullptr) << "the display is hidden under the overlay";
    run->frames(40);
    EXPECT_FLOAT_EQ(world->root()->alpha, 0);

    run->tapNode(*run->find("ButtonResume"));
    EXPECT_EQ(run->find("ButtonResume"), nullptr);
    EXPECT_NE(run->find("ButtonPause"), nullptr);
    run->frames(20);
    EXPECT_TRUE(world->isActive());
    EXPECT_FLOAT_EQ(world->root()->alpha, 1);
}

TEST_F(DevBattleTest, TheShopScenesCellsAndBuyTakeRealTaps) {
    open("shop");
    EXPECT_EQ(textAt("coin"), "1250");
    platform::SceneNode* buy = run->find("btn_buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->visible) << "the first cell is bought already";
    run->tapNode(*run->find("upgrade_0_3"));
    EXPECT_TRUE(buy->visible);
    run->tapNode(*buy);
    EXPECT_EQ(textAt("coin"), "1040");
}

}  // namespace
