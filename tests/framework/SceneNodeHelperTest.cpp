/*
 * Tests a depth-first search by name and the removal of a node's direct children. The fixture
 * builds a fresh tree for each test with two nodes named target at different depths, so the node
 * found tells which branch was searched first.
 */
#include "framework/utility/SceneNodeHelper.h"

#include <gtest/gtest.h>

using platform::SceneNode;
using platform::SceneNodePtr;

namespace {

// root
// ├── a
// │   └── target (deep)
// └── target (shallow)
class SceneNodeHelperTree : public ::testing::Test {
protected:
    void SetUp() override {
        a = root->addChild(SceneNode::create("a"));
        deep = a->addChild(SceneNode::create("target"));
        shallow = root->addChild(SceneNode::create("target"));
    }
    // Only the root is held by an owning pointer here; the raw pointers below rely on the tree to
    // keep their nodes alive.
    SceneNodePtr root = SceneNode::create("root");
    SceneNode* a = nullptr;
    SceneNode* deep = nullptr;
    SceneNode* shallow = nullptr;
};

}  // namespace

TEST_F(SceneNodeHelperTree, FindChildSearchesDepthFirstFromTheRootItself) {
    EXPECT_EQ(SceneNodeHelper::findChild(root.get(), "root"), root.get());
    // The first child's whole subtree comes before the next sibling.
    EXPECT_EQ(SceneNodeHelper::findChild(root.get(), "target"), deep);
    EXPECT_EQ(SceneNodeHelper::findChild(root.get(), "missing"), nullptr);
    EXPECT_EQ(SceneNodeHelper::findChild(nullptr, "root"), nullptr);
}

TEST_F(SceneNodeHelperTree, ClearChildrenLeavesNoChildrenWhateverTheirNumber) {
    // Together with the two nodes from SetUp the root has 12 children, enough to expose a loop
    // that skips some while removing.
    for (int i = 0; i < 10; ++i) {
        root->addChild(SceneNode::create());
    }
    // Keeps the node alive once the root lets go of it, so the checks below can still read it.
    SceneNodePtr keptA = a->sharedFromThis();
    SceneNodeHelper::clearChildren(root.get());
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_EQ(keptA->parent(), nullptr);
    EXPECT_FALSE(keptA->isDisposed());
    EXPECT_EQ(keptA->numChildren(), 1u);  // only the direct children go
    // Clearing a node that has no children must be harmless.
    SceneNodeHelper::clearChildren(root.get());
    EXPECT_EQ(root->numChildren(), 0u);
}
