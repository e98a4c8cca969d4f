/*
 * Joins two handlers into one completion: both get the same counter, and whichever finishes second
 * runs onComplete.
 */
#include "framework/scenes/SceneTransition.h"

#include <memory>

#include "framework/scenes/Transitions.h"

SceneTransition::SceneTransition()
    : currentHandler(&Transitions::instant), nextHandler(&Transitions::instant) {}

void SceneTransition::apply(platform::SceneNode* current, platform::SceneNode* next,
                            std::function<void()> onComplete) {
    // Count and callback live on the heap because a handler may complete after apply has returned.
    auto count = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto counter = [count, done]() {
        if (++*count == 2 && *done) {
            auto callback = std::move(*done);
            *done = nullptr;
            callback();
        }
    };
    currentHandler(current, counter);
    nextHandler(next, counter);
}
