/*
 * Runs the fade-in and fade-out handlers on a scene node, with a tweener that moves only when a
 * test advances it. Both tests run once for each fade, and the case supplies the alpha at its
 * start and end.
 */
#include "framework/scenes/Transitions.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneNode.h"
#include "platform/tween/SceneNodeTweens.h"
#include "platform/tween/Tweener.h"

namespace {

struct FadeCase {
    const char* name;
    bool in;
    float start;
    float end;
};

class TransitionsTest : public ::testing::TestWithParam<FadeCase> {
protected:
    SceneTransition::Handler handler() {
        return GetParam().in ? Transitions::fadeIn(tweens) : Transitions::fadeOut(tweens);
    }
    // Must stay above tweens, which is built from it; members are initialized in the order they
    // are declared.
    platform::Tweener tweener;
    platform::SceneNodeTweens tweens{tweener};
};

TEST_P(TransitionsTest, FadesOverAQuarterSecondAndCompletesOnce) {
    platform::SceneNodePtr root = platform::SceneNode::create("scene");
    int completions = 0;
    handler()(root.get(), [&] { ++completions; });
    // The start alpha is set by the handler itself, before time advances.
    EXPECT_FLOAT_EQ(root->alpha, GetParam().start);
    tweener.advance(0.125);
    // Half of the quarter second gives the midpoint, 0.5 for both fades.
    EXPECT_FLOAT_EQ(root->alpha, (GetParam().start + GetParam().end) / 2);
    EXPECT_EQ(completions, 0);
    tweener.advance(0.125);
    EXPECT_FLOAT_EQ(root->alpha, GetParam().end);
    EXPECT_EQ(completions, 1);
    tweener.advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_P(TransitionsTest, ADisposedRootTakesItsEndAndCompletesAtOnce) {
    platform::SceneNodePtr root = platform::SceneNode::create("scene");
    // With the root gone there is nothing to animate, so no tween may be left alive.
    root->dispose();
    int completions = 0;
    handler()(root.get(), [&] { ++completions; });
    EXPECT_FLOAT_EQ(root->alpha, GetParam().end);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweener.aliveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Transitions, TransitionsTest,
                         ::testing::Values(FadeCase{"FadeIn", true, 0, 1}, FadeCase{"FadeOut", false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
