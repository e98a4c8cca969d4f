// The space base: activity, visibility, init, update and dispose, with the hooks and the signal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/System.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/AbstractSpace.h"
#include "support/TestWorld.h"

namespace {

// Writes every hook call, every signal dispatch and every engine update into one log.
class ProbeSpace : public AbstractSpace {
public:
    // The parameter hides the member of the same name, so the handler below must write this->log.
    // It also captures this, so the space has to stay where it was built.
    explicit ProbeSpace(platform::SceneNodePtr container, std::vector<std::string>& log)
        : AbstractSpace(std::move(container)), log(log) {
        onActiveChangedSignal.add(
            [this](bool active) { this->log.push_back(active ? "signal true" : "signal false"); });
    }
    std::vector<std::string>& log;

protected:
    // Logs the state as isActive() gives it during the hook. "hook false" after setActive(false)
    // thus shows that the flag changes before the hook runs.
    void onActiveChanged() override { log.push_back(isActive() ? "hook true" : "hook false"); }
    void onInit() override { log.push_back("init"); }
    void onUpdate(double dt) override { log.push_back("update " + std::to_string(dt)); }
    // Tells whether the engine is still there when the hook runs; the dispose test expects it to
    // be gone.
    void onDisposed() override { log.push_back(engine() ? "disposed with engine" : "disposed"); }
};

class LoggingSystem : public System {
public:
    explicit LoggingSystem(std::vector<std::string>& log) : log(log) {}
    void update(double) override { log.push_back("system"); }
    void removeFromEngine(EntityEngine* engine) override {
        // A head in the entity list means that entities are still in the engine, so the text
        // records the order of the removal.
        log.push_back(engine->entityList.head ? "system removed before the entities" : "system removed");
    }
    std::vector<std::string>& log;
};

class AbstractSpaceTest : public ::testing::Test {
protected:
    TestWorld world;
    std::vector<std::string> log;
    platform::SceneNodePtr container = platform::SceneNode::create("layer");
    // Built from container and log, so both have to be declared above it.
    ProbeSpace space{container, log};

    void SetUp() override { world.pool(); }
};

TEST_F(AbstractSpaceTest, InitLeavesTheSpaceActiveAndVisibleWithoutHookOrSignal) {
    space.init();
    // The space ends up active, yet "init" is the whole log: neither the hook nor the signal ran
    // for it.
    EXPECT_EQ(log, (std::vector<std::string>{"init"}));
    EXPECT_TRUE(space.isActive());
    EXPECT_TRUE(space.isVisible());
    ASSERT_NE(space.root(), nullptr);
    ASSERT_NE(space.engine(), nullptr);
    EXPECT_EQ(space.root()->parent(), container.get());
    EXPECT_TRUE(space.root()->active);
}

TEST_F(AbstractSpaceTest, ActivityRunsTheHookThenTheSignalOnlyOnAChange) {
    space.init();
    log.clear();
    space.setActive(true);
    EXPECT_TRUE(log.empty());
    space.setActive(false);
    space.setActive(false);
    space.setActive(true);
    // Four calls give two changes. The first true and the second false repeat the current state
    // and add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"hook false", "signal false", "hook true", "signal true"}));
}

TEST_F(AbstractSpaceTest, VisibilityShowsAndHidesTheRootInTheContainer) {
    space.init();
    platform::SceneNode* root = space.root();
    space.setVisible(false);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_FALSE(root->active);
    EXPECT_EQ(container->numChildren(), 0u);
    space.setVisible(true);
    // The repeated call must not attach the root a second time, so the container still counts one
    // child.
    space.setVisible(true);
    EXPECT_EQ(root->parent(), container.get());
    EXPECT_TRUE(root->active);
    EXPECT_EQ(container->numChildren(), 1u);
}

TEST_F(AbstractSpaceTest, UpdateRunsTheEngineThenTheHookOnlyWhileActive) {
    space.init();
    LoggingSystem system(log);
    space.engine()->addSystem(&system, 0);
    space.engine()->updateComplete.add([this]() { log.push_back("complete"); });
    log.clear();
    space.update(0.5);
    space.setActive(false);
    // Cleared after setActive(), whose hook and signal write lines of their own; what is left
    // would come from the update.
    log.clear();
    space.update(0.5);
    EXPECT_TRUE(log.empty());
    space.setActive(true);
    log.clear();
    space.update(0.25);
    // The engine's systems run first, then its updateComplete signal, and the space's own hook
    // last with the same time step.
    EXPECT_EQ(log, (std::vector<std::string>{"system", "complete", "update 0.250000"}));
}

TEST_F(AbstractSpaceTest, DisposeRemovesEntitiesThenSystemsAndLeavesTheRootInTheContainer) {
    space.init();
    LoggingSystem system(log);
    space.engine()->addSystem(&system, 0);
    Entity* pooled = space.engine()->createPoolableEntity();
    space.engine()->addEntity(pooled);
    // Fetched before dispose(), after which root() gives null. The pointer is then used for a
    // comparison with the container's child.
    platform::SceneNode* root = space.root();
    log.clear();
    space.dispose();
    // "system removed" is the text for an empty entity list, so the entities left before the
    // systems did.
    EXPECT_EQ(log, (std::vector<std::string>{"system removed", "disposed"}));
    EXPECT_FALSE(space.isActive());
    EXPECT_FALSE(space.isVisible());
    EXPECT_EQ(space.engine(), nullptr);
    EXPECT_EQ(space.root(), nullptr);
    EXPECT_EQ(container->childAt(0), root);           // the battle removes its layers itself
    EXPECT_FALSE(world.pool().isRecyclable(pooled));  // the entity went back to the pool
}

// Disposing is allowed once; a repeat is an error and not a silent no-op.
TEST_F(AbstractSpaceTest, ASecondDisposeThrows) {
    space.init();
    space.dispose();
    try {
        space.dispose();
        // Reached only if the second dispose() returns normally. An exception of a type other than
        // logic_error would pass the handler below and fail the test too.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "");
    }
}

}  // namespace
