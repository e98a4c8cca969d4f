// The headless harness's development scenes, each through the real start-up in place of the main menu:
// the floor with a survivor from the player builder, alone, with the eight pickups or the seven enemy
// kinds around it, the lost game-over panel with a new high score, and the battle's heads-up display and
// shop over the survivor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "Constants.h"
#include "E2e.h"
#include "HeadlessOptions.h"
#include "app/LocalSaveStore.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/texture/Texture.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleServices.h"
#include "support/NodeLooks.h"
#include "support/TempFolder.h"

namespace {

class DevSceneTest : public e2e::FreshHomeTest {
protected:
    // The run of a development scene at 960 by 640 for `ms`, played to its end.
    headless::HeadlessRun& played(const char* scene, const char* ms) {
        const headless::HeadlessOptions options =
            headless::parseOptions({"--size", "960x640", "--ms", ms, "--scene", scene});
        _run.reset();  // one game at a time
        _run = std::make_unique<headless::HeadlessRun>(options, e2e::bakedDataFolder());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(_run->play(options, out, err), 0) << err.str();
        return *_run;
    }

private:
    std::unique_ptr<headless::HeadlessRun> _run;
};

TEST_F(DevSceneTest, TheSurvivorStandsOnTheFloorArmedAndTurned) {
    headless::HeadlessRun& run = played("survivor", "3600");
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

// The pickups come in the pickup table's order, 120 units from the survivor, grown in from their pop-in.
TEST_F(DevSceneTest, ThePickupsLieAroundTheSurvivor) {
    headless::HeadlessRun& run = played("pickups", "3100");
    ASSERT_NE(run.find("ActorLayer"), nullptr);
    const platform::SceneNode& space = *run.find("ActorLayer")->childAt(0);
    const char* images[] = {"PickupHealth", "PickupPistol", "PickupShotgun", "PickupRifle",
                            "PickupNuke",   "PickupSpeed",  "PickupTurbo",   "PickupXP2x"};
    ASSERT_EQ(space.numChildren(), 10u);
    for (std::size_t i = 0; i < 8; ++i) {
        const platform::SceneNode& pickup = *space.childAt(i + 2);
        SCOPED_TRACE(images[i]);
        EXPECT_EQ(imageOf(pickup), images[i]);
        EXPECT_NEAR(std::hypot(pickup.x - 480, pickup.y - 320), 120, 1e-3);
        EXPECT_GE(pickup.scaleX, 0.5f);
        EXPECT_LE(pickup.scaleX, 1.0f);
        EXPECT_EQ(pickup.alpha, 1);
    }
}

// The lost and the won panel rate their battle, show the new high score's badge, and the record on disk
// holds that score and the battle's coins as soon as the panel is up.
TEST_F(DevSceneTest, TheGameOverPanelsRateTheBattleAndTheirNewHighScoreIsOnDiskAtOnce) {
    const struct {
        const char* scene;
        const char* background;
        int rating;
        int coins;
    } cases[] = {{"gameover", "Container", 1350, 120}, {"won", "GameCompleteContainer", 6340, 2400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        support::TempFolder fresh;  // each panel on a fresh profile
        support::useDataHome(fresh.path);
        headless::HeadlessRun& run = played(c.scene, "3600");

        platform::SceneNode* panel = run.find(GameOverUi::ROOT);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(imageOf(*panel->childAt(0)), c.background);
        const platform::SceneNode* rating = run.find("Rating");
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(rating->getComponent<platform::Text>()->text(), std::to_string(c.rating));
        ASSERT_NE(run.find("NewHighScore"), nullptr);
        EXPECT_TRUE(run.find("NewHighScore")->visible);

        // The record on disk, read as the next start of the game reads it.
        LocalSaveStore disk(Constants::SHARED_OBJECT_PATH);
        SaveGameRepository stored(&disk);
        stored.init();
        stored.selectProfile(0);
        EXPECT_EQ(stored.profile()->score, c.rating);
        EXPECT_EQ(stored.profile()->money(), c.coins);
    }
}

// The enemies' scene: the seven kinds round the survivor on the floor, each facing it, their clips playing.
TEST_F(DevSceneTest, TheSevenEnemyKindsStandRoundTheSurvivorFacingIt) {
    headless::HeadlessRun& run = played("enemies", "3600");
    ASSERT_NE(run.find("ActorLayer"), nullptr);
    const platform::SceneNode& space = *run.find("ActorLayer")->childAt(0);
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
