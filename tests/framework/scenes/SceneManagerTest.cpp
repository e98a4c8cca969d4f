#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ScreenTaps.h"
#include "platform/scene/Engine2D.h"

namespace {

// Shared by all scenes and kept between tests, so SetUp() has to clear it.
std::vector<std::string> journal;

class RecordingScene : public BaseScene {
public:
    explicit RecordingScene(std::string name) : name(std::move(name)) {}
    void onEnter() override { journal.push_back(name + ".enter"); }
    void onUpdate(double time) override {
        journal.push_back(name + ".update");
        lastTime = time;
    }
    void onExit() override { journal.push_back(name + ".exit"); }
    std::string name;
    // No frame gives a negative time, so -1 means that no update has come yet.
    double lastTime = -1;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        engine.init();
        root = platform::SceneNode::create("scenes");
        engine.root().addChild(root);
        manager = std::make_unique<SceneManager>(root);
        manager->init(engine);
    }
    platform::Engine2D engine;
    platform::SceneNodePtr root;
    std::unique_ptr<SceneManager> manager;
};

TEST_F(SceneManagerTest, FirstSceneIsCurrentAtOnceAndGetsTheFrameTimeInSeconds) {
    auto* a = manager->setScene<RecordingScene>("A");
    EXPECT_EQ(manager->current(), a);
    ASSERT_NE(a->root(), nullptr);
    EXPECT_EQ(a->manager(), manager.get());
    engine.update(16);
    // The engine takes milliseconds and the scene gets seconds: 16 becomes 0.016.
    EXPECT_DOUBLE_EQ(a->lastTime, 0.016);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.enter", "A.update"}));
}

TEST_F(SceneManagerTest, OldSceneExitsOnTheNextUpdateBeforeTheNewOneIsUpdated) {
    auto* a = manager->setScene<RecordingScene>("A");
    // Holding the root here keeps the node alive past its scene, so its disposal can be checked
    // afterwards.
    platform::SceneNodePtr aRoot = a->root();
    engine.update(16);
    auto* b = manager->setScene<RecordingScene>("B");
    EXPECT_EQ(manager->current(), b);
    EXPECT_EQ(journal.back(), "B.enter");
    EXPECT_FALSE(aRoot->isDisposed());
    // Between the change and the next update both scene roots hang under the manager's node.
    EXPECT_EQ(root->numChildren(), 2u);
    EXPECT_EQ(root->lastChild(), b->root().get());  // the new scene draws over the old one
    journal.clear();
    engine.update(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.exit", "B.update"}));
    EXPECT_TRUE(aRoot->isDisposed());
    EXPECT_EQ(root->numChildren(), 1u);
}

TEST_F(SceneManagerTest, ASceneChangeDuringAnUpdateExitsOnTheUpdateAfter) {
    class Switcher : public RecordingScene {
    public:
        using RecordingScene::RecordingScene;
        void onUpdate(double t) override {
            // Logs the update before the switch, which puts "A.update" ahead of "B.enter" in the
            // journal.
            RecordingScene::onUpdate(t);
            // A stays alive until it exits, so the flag limits it to one change.
            if (!switched) {
                switched = true;
                manager()->setScene(std::make_shared<RecordingScene>("B"));
            }
        }
        bool switched = false;
    };
    manager->setScene(std::make_shared<Switcher>("A"));
    engine.update(16);
    // "A.exit" is not here yet, because A is still inside its own onUpdate() when B enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.enter", "A.update", "B.enter"}));
    journal.clear();
    engine.update(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.exit", "B.update"}));
}

TEST_F(SceneManagerTest, TwoChangesBeforeAnUpdateExitTheLaterOneFirst) {
    manager->setScene<RecordingScene>("A");
    manager->setScene<RecordingScene>("B");
    manager->setScene<RecordingScene>("C");
    journal.clear();
    engine.update(16);
    // B was entered but replaced before an update, so it exits without "B.update".
    EXPECT_EQ(journal, (std::vector<std::string>{"B.exit", "A.exit", "C.update"}));
}

TEST_F(SceneManagerTest, ClearDetachesWithoutDisposing) {
    auto* a = manager->setScene<RecordingScene>("A");
    platform::SceneNodePtr aRoot = a->root();
    // Unlike setScene(), this exits the scene within the call, with no engine update needed.
    manager->clear();
    EXPECT_EQ(manager->current(), nullptr);
    EXPECT_EQ(aRoot->parent(), nullptr);
    EXPECT_FALSE(aRoot->isDisposed());
    EXPECT_EQ(journal.back(), "A.exit");
    journal.clear();
    engine.update(16);
    EXPECT_TRUE(journal.empty());
    manager->clear();  // nothing current: nothing happens
}

TEST_F(SceneManagerTest, InactiveSceneStaysCurrentWithoutUpdatesAndDestroyStopsUpdates) {
    auto* a = manager->setScene<RecordingScene>("A");
    a->isActive = false;
    engine.update(16);
    EXPECT_EQ(manager->current(), a);
    // The one entry is "A.enter"; the update left nothing.
    EXPECT_EQ(journal.size(), 1u);
    // Made active again so that the silence after destroy() can't be put down to the inactive
    // flag.
    a->isActive = true;
    manager->destroy(engine);
    engine.update(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.enter"}));
    EXPECT_EQ(manager->current(), a);
}

// A scene whose taps count from its first frame (the battle, under its heads-up display).
class TapsAtOnceScene : public RecordingScene {
public:
    using RecordingScene::RecordingScene;
    bool holdsOpeningTaps() const override { return false; }
};

// A screen's buttons take no tap in its first quarter second: every scene's root holds its taps from its
// entry for that long, unless the scene takes them at once.
TEST_F(SceneManagerTest, ANewScenesTapsAreHeldForItsFirstQuarterSecond) {
    engine.update(16);
    auto* menu = manager->setScene<RecordingScene>("A");
    EXPECT_TRUE(menu->root()->holdsTaps());
    engine.update(ScreenTaps::OPENING_HOLD_MS - 1);
    EXPECT_TRUE(menu->root()->holdsTaps());
    engine.update(1);
    EXPECT_FALSE(menu->root()->holdsTaps());

    auto* battle = manager->setScene<TapsAtOnceScene>("B");
    EXPECT_FALSE(battle->root()->holdsTaps());
}

}  // namespace
