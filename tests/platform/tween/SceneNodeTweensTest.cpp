/*
 * Checks the adapter that lets a Tweener drive the fields of scene nodes and ties each tween to
 * the life of its node. Tweens are started through the adapter, while time is moved by calling
 * advance on the tweener itself. The first test covers the mapping from properties to fields; the
 * others end a node or the adapter at awkward moments and check that no tween, callback or
 * observer is left to act.
 */
#include "platform/tween/SceneNodeTweens.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/SceneNode.h"

using platform::SceneNode;
using platform::SceneNodePtr;
using platform::SceneNodeTweens;
using platform::Tweener;
using platform::TweenHandle;
using platform::TweenOptions;

namespace {

class SceneNodeTweensTest : public ::testing::Test {
protected:
    Tweener tweener;
    // Declared after the tweener it refers to, so it is built later and destroyed earlier.
    SceneNodeTweens nodeTweens{tweener};
};

TEST_F(SceneNodeTweensTest, DrivesTheNodesTransformFields) {
    SceneNodePtr node = SceneNode::create("badge");
    node->x = 10;
    node->alpha = 0;
    nodeTweens.tween(*node, 1,
                     {{SceneNodeTweens::X, 20}, {SceneNodeTweens::Y, -40}, {SceneNodeTweens::ALPHA, 1}});
    nodeTweens.tween(
        *node, 1,
        {{SceneNodeTweens::SCALE_X, 3}, {SceneNodeTweens::SCALE_Y, 3}, {SceneNodeTweens::ROTATION, 2}});
    // Several tweens run on one node together because they drive different properties. The colour
    // channels start at 1, so half way to 2 is 1.5 and half way to 0 is 0.5.
    nodeTweens.tween(*node, 1, {{SceneNodeTweens::COLOUR_R, 2}, {SceneNodeTweens::COLOUR_G, 0}});
    tweener.advance(0.5);
    EXPECT_FLOAT_EQ(node->x, 15);
    EXPECT_FLOAT_EQ(node->y, -20);
    EXPECT_FLOAT_EQ(node->alpha, 0.5f);
    EXPECT_FLOAT_EQ(node->scaleX, 2);
    EXPECT_FLOAT_EQ(node->scaleY, 2);
    EXPECT_FLOAT_EQ(node->rotation, 1);
    EXPECT_FLOAT_EQ(node->colour.r, 1.5f);
    EXPECT_FLOAT_EQ(node->colour.g, 0.5f);
    EXPECT_FLOAT_EQ(node->colour.b, 1);
}

TEST_F(SceneNodeTweensTest, DisposingANodeEndsItsTweensAndTheirCallbacks) {
    SceneNodePtr parent = SceneNode::create("parent");
    SceneNodePtr child = SceneNode::create("child");
    parent->addChild(child);
    int done = 0;
    TweenOptions options;
    options.onComplete = [&] { ++done; };
    TweenHandle onParent = nodeTweens.tween(*parent, 1, {{SceneNodeTweens::X, 100}}, options);
    // A repeating tween has no end of its own, so only the disposal of the parent can end the
    // child's.
    options.repeat = true;
    TweenHandle onChild = nodeTweens.tween(*child, 1, {{SceneNodeTweens::SCALE_X, 0.9}}, options);
    tweener.advance(0.25);

    parent->dispose();  // the subtree ends with it
    EXPECT_FALSE(onParent.isAlive());
    EXPECT_FALSE(onChild.isAlive());
    EXPECT_FALSE(tweener.hasTweensOf(parent.get()));
    EXPECT_FALSE(tweener.hasTweensOf(child.get()));
    // The parent's tween had 0.75 s left; had it survived, this step would have completed it and
    // raised the count.
    tweener.advance(2);
    EXPECT_EQ(done, 0);
    // A disposed node takes no new tweens: asking for one is a logic error.
    EXPECT_THROW(nodeTweens.tween(*parent, 1, {{SceneNodeTweens::X, 0}}), std::logic_error);
}

TEST_F(SceneNodeTweensTest, ANodeFreedWithoutDisposeIsNeverTouchedAgain) {
    SceneNodePtr node = SceneNode::create("tracer");
    TweenHandle handle = nodeTweens.tween(*node, 2, {{SceneNodeTweens::SCALE_X, 30}});
    tweener.advance(0.3);
    node.reset();  // the last owner lets go; the sanitizer run catches any later write
    // The handle is dead as soon as the node is freed, before the next advance.
    EXPECT_FALSE(handle.isAlive());
    tweener.advance(2);
    EXPECT_EQ(tweener.aliveCount(), 0u);
}

TEST_F(SceneNodeTweensTest, NodesOutliveNoObserverAfterTheAdapterGoes) {
    SceneNodePtr node = SceneNode::create();
    {
        // Locals go in reverse order, so the adapter is destroyed before the tweener, while the
        // node outlives both.
        Tweener local;
        SceneNodeTweens adapter(local);
        adapter.tween(*node, 1, {{SceneNodeTweens::X, 1}});
    }
    node->dispose();  // the adapter's observer is gone: nothing reaches the freed tweener
    SUCCEED();
}

}  // namespace
