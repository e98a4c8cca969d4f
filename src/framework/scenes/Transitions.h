#pragma once
// Transition handlers: each takes a scene root and a completion and calls the completion once.
//
// The fades tween the root's alpha through the scene-node tweens they are given; bind them to the
// game's tweens when a transition is set up: transition.nextHandler = Transitions::fadeIn(tweens).
#include <functional>

#include "framework/scenes/SceneTransition.h"

namespace platform {
class SceneNode;
class SceneNodeTweens;
}  // namespace platform

class Transitions {
public:
    // Completes at once.
    static void instant(platform::SceneNode* n, std::function<void()> onComplete);
    // Alpha 0, tweened to 1 over 0.25 s, then completes.
    static SceneTransition::Handler fadeIn(platform::SceneNodeTweens& tweens);
    // Alpha 1, tweened to 0 over 0.25 s, then completes.
    static SceneTransition::Handler fadeOut(platform::SceneNodeTweens& tweens);

    static constexpr double FADE_SECONDS = 0.25;
};
