#pragma once
// How the old and the new scene's roots are handed over. Both handlers start as (and stay)
// Transitions::instant.
#include <functional>

namespace platform {
class SceneNode;
}

class SceneTransition final {
public:
    // A handler must call its completion exactly once.
    using Handler = std::function<void(platform::SceneNode*, std::function<void()>)>;

    SceneTransition();

    Handler currentHandler;
    Handler nextHandler;

    // Runs currentHandler on the current root and nextHandler on the next one; calls onComplete once,
    // when both have completed.
    void apply(platform::SceneNode* current, platform::SceneNode* next, std::function<void()> onComplete);
};
