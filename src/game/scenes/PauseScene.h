#pragma once
// The pause overlay, shown in the battle's overlay scene manager while the battle is paused: a dimmed
// panel with the music and sound switches, Quit and Resume.
//
// Entering hides the heads-up display and fades the music group "tracks" out over 3 s (it plays on,
// silent). The music switch shows and flips G::isMusicAllowed, the sound switch the sound manager's
// master volume (0 or 1); each tap plays "ImpactFlesh1" after the change, so it is heard only when the
// sound is on. Resume and Quit play "ImpactFlesh1" and call their callback; only the first tap on either
// counts. Leaving (the overlay scene manager cleared) shows the heads-up display again over a world
// that is still shown, and fades the music back in over 3 s when the music switch is on.
#include <functional>

#include "framework/scenes/BaseScene.h"

class GToggle;

class PauseScene : public BaseScene {
public:
    PauseScene();
    ~PauseScene() override;

    void onEnter() override;
    void onExit() override;

    // Called by Resume and by Quit; nothing until set.
    std::function<void()> onResumeCallback;
    std::function<void()> onExitCallback;

    static constexpr double MUSIC_FADE = 3;

private:
    GToggle* addSwitch(platform::SceneNode& panel, const char* name, float x, float y, bool on);
    void close(std::function<void()>& callback);

    platform::SceneNode* _buttonGroup = nullptr;
    GToggle* _music = nullptr;
    bool _closed = false;
};
