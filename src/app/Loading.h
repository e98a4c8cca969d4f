#pragma once
// The plain "LOADING! :]" label laid over the engine's picture while the assets load. When the loading
// fails it says so in its place, naming the damaged file, with a second line below it: the game must be
// reinstalled.
#include <memory>
#include <string>

#include "platform/runtime/TextOverlay.h"

namespace platform {
class Stage;
}

class Loading {
public:
    static constexpr const char* TEXT = "LOADING! :]";
    static constexpr const char* REINSTALL_TEXT = "Please reinstall the game.";
    // The first line of a failure, for the file that could not be loaded (empty: not known).
    static std::string failureText(const std::string& file);

    Loading();
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // Builds the label for the stage's size and shows it.
    void addToStage(platform::Stage& stage);
    void removeFromStage();
    // Replaces the loading text with the failure's two lines, centred and scaled to fit the stage.
    void showFailure(const std::string& file);
    bool hasFailed() const { return _advice != nullptr; }
    const platform::TextOverlay* label() const { return _label.get(); }
    // The failure's second line, or nullptr.
    const platform::TextOverlay* advice() const { return _advice.get(); }

private:
    std::unique_ptr<platform::TextOverlay> _label;
    std::unique_ptr<platform::TextOverlay> _advice;
    platform::Stage* _stage = nullptr;
};
