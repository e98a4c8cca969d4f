#pragma once
// The title screen: backdrop, the four characters sliding in, the Play and Characters buttons, the
// title with its pulse, the studio logo and the high score; the menu music plays.
#include "framework/scenes/BaseScene.h"
#include "platform/scene/TextRenderer.h"

namespace platform {
struct TapEvent;
}

class MainMenuScene : public BaseScene {
public:
    void onEnter() override;

    // A bitmap-font text renderer in "FontUIBattle".
    static platform::TextRenderer createRenderer();

private:
    void onPlay(const platform::TapEvent& event);
    void onCharacters(const platform::TapEvent& event);
};
