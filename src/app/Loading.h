#pragma once
// The plain "LOADING! :]" label laid over the engine's picture while the assets load.
#include <memory>

#include "platform/runtime/TextOverlay.h"

namespace platform {
class Stage;
}

class Loading {
public:
    static constexpr const char* TEXT = "LOADING! :]";

    Loading();
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // Builds the label for the stage's size and shows it.
    void addToStage(platform::Stage& stage);
    void removeFromStage();
    const platform::TextOverlay* label() const { return _label.get(); }

private:
    std::unique_ptr<platform::TextOverlay> _label;
    platform::Stage* _stage = nullptr;
};
