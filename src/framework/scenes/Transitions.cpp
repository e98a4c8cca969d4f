#include "framework/scenes/Transitions.h"

#include "G.h"
#include "platform/scene/SceneNode.h"
#include "platform/tween/SceneNodeTweens.h"

namespace {
void fade(platform::SceneNode* n, double from, double to, std::function<void()> onComplete) {
    platform::SceneNodeTweens* tweens = G::nodeTweens();
    if (!n || !tweens || n->isDisposed()) {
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
    tweens->tween(*n, Transitions::FADE_SECONDS, {{platform::SceneNodeTweens::ALPHA, to}},
                  std::move(options));
}
}  // namespace

void Transitions::instant(platform::SceneNode*, std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

void Transitions::fadeIn(platform::SceneNode* n, std::function<void()> onComplete) {
    fade(n, 0, 1, std::move(onComplete));
}

void Transitions::fadeOut(platform::SceneNode* n, std::function<void()> onComplete) {
    fade(n, 1, 0, std::move(onComplete));
}
