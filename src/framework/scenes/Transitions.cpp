/*
 * Builds the handlers that a SceneTransition runs. Both fades come from one maker and differ only
 * in their end values; the returned handler holds the tweens by reference, so they must outlive
 * it.
 */
#include "framework/scenes/Transitions.h"

#include "platform/scene/SceneNode.h"
#include "platform/tween/SceneNodeTweens.h"

namespace {
SceneTransition::Handler fade(platform::SceneNodeTweens& tweens, double from, double to) {
    return [&tweens, from, to](platform::SceneNode* n, std::function<void()> onComplete) {
        // A null or disposed node is not tweened: a disposed one jumps to its final alpha, and
        // completion still runs so the transition can finish.
        if (!n || n->isDisposed()) {
            if (n) {
                n->alpha = static_cast<float>(to);
            }
            if (onComplete) {
                onComplete();
            }
            return;
        }
        n->alpha = static_cast<float>(from);
        platform::TweenOptions options;
        options.onComplete = std::move(onComplete);
        tweens.tween(*n, Transitions::FADE_SECONDS, {{platform::SceneNodeTweens::ALPHA, to}},
                     std::move(options));
    };
}
}  // namespace

void Transitions::instant(platform::SceneNode*, std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

SceneTransition::Handler Transitions::fadeIn(platform::SceneNodeTweens& tweens) {
    return fade(tweens, 0, 1);
}

SceneTransition::Handler Transitions::fadeOut(platform::SceneNodeTweens& tweens) {
    return fade(tweens, 1, 0);
}
