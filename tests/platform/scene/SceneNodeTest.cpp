/*
 * Exercises the scene graph's bookkeeping: child order, parent links, ownership, disposal,
 * components, user data and world transforms. Parents own their children through SceneNodePtr
 * while lookups give raw pointers, so a test takes sharedFromThis() or keeps the result of a
 * removal when a node must outlive its place in the tree. Removing a node leaves it usable,
 * whereas disposing it is final for the node and everything below it.
 */
#include "platform/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Engine2D.h"

using platform::NodeComponent;
using platform::SceneNode;
using platform::SceneNodePtr;

namespace {

// Starts each test with a root holding a, b and c at indexes 0 to 2. names() walks the children by
// index, so it shows their order as well as who is there.
class SceneNodeTree : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"a", "b", "c"}) {
            root->addChild(SceneNode::create(n));
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < root->numChildren(); ++i) {
            out.push_back(root->childAt(i)->name);
        }
        return out;
    }
    SceneNodePtr root = SceneNode::create("root");
};

}  // namespace

TEST_F(SceneNodeTree, LooksUpChildrenByIndexNameAndSibling) {
    EXPECT_EQ(root->childAt(1)->name, "b");
    // An index past the end gives null and does not throw; an unknown name and a missing sibling
    // behave the same way.
    EXPECT_EQ(root->childAt(3), nullptr);
    EXPECT_EQ(root->childByName("c"), root->lastChild());
    EXPECT_EQ(root->childByName("zzz"), nullptr);
    EXPECT_EQ(root->lastChild()->previousSibling()->name, "b");
    EXPECT_EQ(root->firstChild()->previousSibling(), nullptr);
    EXPECT_EQ(root->firstChild()->nextSibling()->name, "b");
    EXPECT_EQ(root->childAt(2)->index(), 2);
}

TEST_F(SceneNodeTree, SwapsAndMovesChildrenKeepingIndexesRight) {
    root->swapChildren(root->childAt(0), root->childAt(2));
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(root->childByName("a")->previousSibling()->name, "b");
    // Adding an existing child again moves it to the end.
    root->addChild(root->childByName("c")->sharedFromThis());
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));
    root->addChildAt(SceneNode::create("d"), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "d", "a", "c"}));
    // A child reports its own index, so every swap, move and insertion has to leave it equal to
    // the real position.
    for (std::size_t i = 0; i < root->numChildren(); ++i) {
        EXPECT_EQ(root->childAt(i)->index(), static_cast<int>(i));
    }
    // Both arguments must be children of the node; the root is not a child of itself.
    EXPECT_THROW(root->swapChildren(root->childAt(0), root.get()), std::logic_error);
}

TEST_F(SceneNodeTree, ReparentingLeavesTheOldParent) {
    SceneNodePtr other = SceneNode::create("other");
    SceneNode* b = root->childByName("b");
    // Adding to a new parent takes the node out of the old one, whose remaining children close the
    // gap. The extra owner keeps b alive during the move.
    other->addChild(b->sharedFromThis());
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(root->childByName("c")->previousSibling()->name, "a");
}

TEST_F(SceneNodeTree, RefusesCyclesAndNulls) {
    SceneNode* a = root->childByName("a");
    // The root is an ancestor of a, so this would close a loop. Adding a node to itself is the
    // shortest such loop and is refused in the same way.
    EXPECT_THROW(a->addChild(root), std::logic_error);
    EXPECT_THROW(a->addChild(a->sharedFromThis()), std::logic_error);
    EXPECT_THROW(a->addChild(nullptr), std::logic_error);
}

TEST_F(SceneNodeTree, RemovedChildStaysAliveWhileHeldAndUndisposed) {
    SceneNodePtr b = root->removeChild(root->childByName("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(b->isDisposed());
    // The node has already left, so a second removal finds nothing and returns null without an
    // error.
    EXPECT_EQ(root->removeChild(b.get()), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
}

TEST(SceneNode, DisposeEndsTheWholeSubtreeAndTellsObserversOncePerNode) {
    std::vector<std::string> ended;
    // The observer belongs to the class and not to one node, so it hears of nodes in any tree. It
    // captures a local by reference and therefore has to be removed before the test ends.
    const auto id = SceneNode::addDisposeObserver([&](SceneNode* n) { ended.push_back(n->name); });
    SceneNodePtr root = SceneNode::create("root");
    SceneNode* branch = root->addChild(SceneNode::create("branch"));
    SceneNode* leaf = branch->addChild(SceneNode::create("leaf"));
    int taps = 0;
    leaf->onTap().add([&](const platform::TapEvent&) { ++taps; });
    // Keeps the leaf alive after the disposal so that its state can be examined. The branch is not
    // held, so its raw pointer is not used again after dispose().
    SceneNodePtr heldLeaf = leaf->sharedFromThis();

    branch->dispose();
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_TRUE(heldLeaf->isDisposed());
    EXPECT_EQ(heldLeaf->parent(), nullptr);
    EXPECT_TRUE(heldLeaf->onTap().empty());
    EXPECT_THROW(root->addChild(heldLeaf), std::logic_error);
    heldLeaf.reset();  // destroying a disposed node does not report it again
    // The parent is reported before its child, and each of them once.
    EXPECT_EQ(ended, (std::vector<std::string>{"branch", "leaf"}));

    // A node that is simply dropped is reported when it is destroyed.
    { SceneNodePtr dropped = SceneNode::create("dropped"); }
    EXPECT_EQ(ended.back(), "dropped");
    SceneNode::removeDisposeObserver(id);
}

namespace {
// The init hook reads the node's name, so the component must already be attached when the hook
// runs.
struct RecordingComponent : NodeComponent {
    std::vector<std::string>* log;
    explicit RecordingComponent(std::vector<std::string>* l) : log(l) {}
    void init() override { log->push_back("init:" + node()->name); }
    void onRemoved() override { log->push_back("removed"); }
};
}  // namespace

TEST(SceneNode, ComponentsRunTheirAttachHookAtOnceAndHearRemoval) {
    std::vector<std::string> log;
    SceneNodePtr node = SceneNode::create("n");
    auto* component = node->addComponent<RecordingComponent>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"init:n"}));
    EXPECT_EQ(node->getComponent<RecordingComponent>(), component);
    node->dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"init:n", "removed"}));
    EXPECT_EQ(node->getComponent<RecordingComponent>(), nullptr);
}

TEST(SceneNode, UserDataHoldsNamedValues) {
    SceneNodePtr node = SceneNode::create();
    node->setUserData("index", 3);
    ASSERT_NE(node->userDataAs<int>("index"), nullptr);
    EXPECT_EQ(*node->userDataAs<int>("index"), 3);
    // A value comes back only under the type it was stored with; another type gives null, as an
    // unknown name does.
    EXPECT_EQ(node->userDataAs<std::string>("index"), nullptr);
    EXPECT_EQ(node->userData("missing"), nullptr);
}

TEST(SceneNode, WorldTransformComposesParents) {
    SceneNodePtr root = SceneNode::create();
    root->setPosition(100, 50);
    root->setScale(2);
    SceneNode* child = root->addChild(SceneNode::create());
    child->setPosition(10, 0);
    child->rotation = std::numbers::pi_v<float> / 2;
    child->scaleY = -1;
    child->alpha = 0.5f;
    root->alpha = 0.5f;
    SceneNode* leaf = child->addChild(SceneNode::create());
    leaf->setPosition(5, 0);
    // The child sits at 100 + 2 * 10 = 120, 50. The leaf's offset of 5 is doubled by the root and
    // turned onto +y, which gives 120, 60. The child's scaleY of -1 does not matter here because
    // the leaf's own y is 0.
    EXPECT_NEAR(leaf->worldX(), 120, 1e-4);
    EXPECT_NEAR(leaf->worldY(), 60, 1e-4);  // child's +x points down after a quarter turn
    EXPECT_FLOAT_EQ(leaf->worldScaleX(), 2);
    EXPECT_FLOAT_EQ(leaf->worldScaleY(), -2);
    EXPECT_FLOAT_EQ(leaf->worldAlpha(), 0.25f);
    float lx = 0;
    float ly = 0;
    // The inverse mapping: the leaf's world position must come back as its own origin.
    ASSERT_TRUE(leaf->worldToLocal(120, 60, lx, ly));
    EXPECT_NEAR(lx, 0, 1e-4);
    EXPECT_NEAR(ly, 0, 1e-4);
}

TEST(SceneNode, NodesKnowTheEngineWhoseGraphHoldsThem) {
    platform::Engine2D engine;
    SceneNodePtr branch = SceneNode::create();
    SceneNode* leaf = branch->addChild(SceneNode::create());
    EXPECT_EQ(leaf->engine(), nullptr);
    engine.root().addChild(branch);
    EXPECT_EQ(leaf->engine(), &engine);
    // The local owner keeps the branch and its leaf alive after they leave the graph, so the leaf
    // can still be asked for its engine.
    branch->removeFromParent();
    EXPECT_EQ(leaf->engine(), nullptr);
}
