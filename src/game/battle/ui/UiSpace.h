#pragma once
// The heads-up space of the battle: the heads-up display over the world, built once in init() and bound
// to the heads-up model (BattleServices::uiModel()) and the wave director (BattleServices::waves()).
// Its engine has no systems. Positions are in logical screen units, the edges hugging the screen's
// visible edges (sT, sB, sL, sR of G::screen()).
//
// The display, in drawing order (later over earlier):
//   the top bar ("OverlayBottom" upside down) and the top overlay, the bottom bar; the hearts
//   (GUIHealthRenderer, from healthCurrent and healthMax); the pause button; the money counter (coin
//   image and text, "0" until the money first changes); the weapon box (two tiles, the weapon icon,
//   "WeaponRifle" until a known weapon name arrives, the rounds image and text, "123" at first, "-"
//   while reloading); the wave label ("WAVE 3/20" in the third wave, set again at every wave's start).
// Power-up badges ("speed" and "turbo" nodes) slide in from the right edge while a power-up is on and
// slide 64 units out in 1 s when it ends; their tweens are on the actor space's tween list, so they
// stand still while the battle is paused.
//
// A tap on either tile of the weapon box asks for a reload (ActorPerceptionSystem::forceReload). A tap
// on the pause button runs the pause flow (onPausedClicked): the battle freezes under the pause overlay
// (PauseScene, in the battle's overlay scene manager) until Resume, which fades the world in and
// restarts the battle 0.25 s later, or Quit, which leaves for the main menu. A pause tapped within that
// quarter second cancels the pending restart: the battle stays paused under the new overlay.
//
// The space stays active for the whole battle; the battle, the shop, the pause overlay and the
// game-over panel switch its visibility. Its listeners leave the model and the wave director when the
// space is disposed.
#include <memory>
#include <string_view>

#include "game/battle/AbstractSpace.h"
#include "platform/tween/Tweener.h"

class BindableBoolean;
class UiModel;
class WaveManager;

namespace platform {
class TextureAtlas;
}

class UiSpace : public AbstractSpace {
public:
    static constexpr const char* SPEED_BADGE = "speed";
    static constexpr const char* TURBO_BADGE = "turbo";
    static constexpr float BADGE_SLIDE_OUT = 64;
    static constexpr double RESTART_DELAY = 0.25;

    explicit UiSpace(platform::SceneNodePtr container);
    ~UiSpace() override;

    // The pause button's tap: freezes the battle and opens the pause overlay.
    void onPausedClicked();
    // The battle moves on while paused (a wave's end, a game-over panel): the pause overlay closes
    // without its Resume or Quit, a pending restart is cancelled, the world is fully shown again (its
    // fade-out stopped) and the pause button takes taps again. The world keeps its activity: whatever
    // takes the overlay's place decides when it runs. Nothing while no pause is open or pending.
    void closePause();

protected:
    void onInit() override;
    void onDisposed() override;

private:
    void buildTop(platform::TextureAtlas* atlas, UiModel* model);
    void buildWeaponBox(platform::TextureAtlas* atlas, UiModel* model);
    void buildWaveLabel();
    // Every badge of that name slides out; then, when `on`, a new one slides in at y.
    void slideBadges(std::string_view name, std::string_view image, float y, bool on);
    void onResume();
    void onQuit();
    void unbind();

    // The display's nodes go with its root, which dispose() lets go of before onDisposed() runs.
    std::weak_ptr<platform::SceneNode> _pauseButton;
    // What the listeners were added to, so that they leave it again.
    UiModel* _model = nullptr;
    WaveManager* _waves = nullptr;
    // The restart after Resume.
    platform::TweenHandle _restart;
};
