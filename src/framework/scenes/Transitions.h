#pragma once
// Transition handlers: each takes a scene root and a completion and calls the completion once.
#include <functional>

namespace platform {
class SceneNode;
}

class Transitions {
public:
    // Completes at once.
    static void instant(platform::SceneNode* n, std::function<void()> onComplete);
    // Alpha 0, tweened to 1 over 0.25 s, then completes.
    static void fadeIn(platform::SceneNode* n, std::function<void()> onComplete);
    // Alpha 1, tweened to 0 over 0.25 s, then completes.
    static void fadeOut(platform::SceneNode* n, std::function<void()> onComplete);

    static constexpr double FADE_SECONDS = 0.25;
};
