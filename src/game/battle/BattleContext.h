#pragma once
// One battle of up to 20 waves, hosted by the battle scene on its root node. It builds everything the
// battle needs, fills the battle's registry (BattleServices), opens the first wave or the upgrade shop,
// updates the battle every frame and, at the end of each wave, decides between the won panel, the lost
// panel (opened by the survivor's death) and the shop followed by the next wave.
//
// The layers under the scene's root: the actor layer (camera group 4, seen by the game camera) and above
// it the interface root (camera group 1, seen by the screen camera, taking taps), which holds the
// heads-up display, the shop, every battle panel and the overlay scenes (the pause overlay).
//
// start() (a second call does nothing):
//   1. every tween and timer of the tweening library is stopped and forgotten;
//   2. the engine root's tap listeners are dropped;
//   3. the registry's running battle, its counters at 0, PlayerDamagedSystem::hasTakenRoundDamage false;
//   4. the game camera at (240, 160) with the screen's zoom;
//   5. the two layers;
//   6. the actor space, the heads-up space, the message buffer, the heads-up model and the overlay scene
//      manager (hooked to the engine's update), all published in the registry;
//   7. the wave director over the battle's wave settings, listened to for the end of each wave;
//   8. the actor space's init, then the heads-up space's;
//   9. a profile that has never played: its new-game flag cleared (in memory), the battle music, the first
//      wave, the survivor at the level's centre with the pistol, and at the centre a nuke, the "new wave"
//      banner and the survivor's quip;
//  10. any other profile: the shop first (the world paused, the display hidden); its Fight waits for the
//      next engine update, then closes the shop, restarts the world and starts wave 1 as in step 9.
//
// update(dt): the wave director (only while the actor space runs), the actor space, the heads-up space,
// then one message of the battle's buffer (also while the actor space stands still).
//
// The end of a wave (the director's onWaveEnded): a pause overlay still open closes (the shop or the panel
// takes its place, the world fully shown again behind it), the world stops, the survivor still in the engine is
// destroyed, the music stops. After the last wave the won panel opens. Otherwise the display is hidden;
// if the survivor died the lost panel (its own) is all there is; else the shop opens, and its Fight waits
// for the next engine update and 0.1 s, then closes the shop, restarts the world with a new survivor, the
// next wave, the music, counts a wave without damage, and shows a nuke and the banner at the centre.
//
// The music start, at every wave's start: the group "tracks" stops, "Backing" loops in it at volume 0,
// and the volume rises to 1 over 2 s (quadratic ease-in) only when the music is allowed.
//
// stop() (nothing while not started; update() after it does nothing): the engine root's tap listeners
// dropped, the actor space and then the heads-up space disposed, the message buffer disposed, the layers
// taken out of the scene, the overlay scene manager unhooked, the game camera put back; then all of it is
// let go (the spaces with the last survivor, the buffer, the layers, the overlay scenes, a won panel), and
// ActorServices::player is cleared. A shop still open goes without saving; a pending Fight is cancelled.
// The heads-up model and the wave director stay published until the battle goes.
#include <memory>

#include "platform/runtime/EventSignal.h"
#include "platform/scene/SceneNode.h"
#include "platform/tween/Tweener.h"

class ActorSpace;
class GameOverUi;
class MessageBuffer;
class SceneManager;
class UiModel;
class UiSpace;
class UpgradeSceneUi;
class WaveManager;

class BattleContext {
public:
    // Where every wave's survivor starts: the level's centre.
    static constexpr double PLAYER_X = 480;
    static constexpr double PLAYER_Y = 320;
    // Seconds between a Fight between waves (after its next engine update) and the next wave.
    static constexpr double FIGHT_DELAY = 0.1;
    // The battle music's fade-in at a wave's start, seconds.
    static constexpr double MUSIC_FADE_IN = 2;

    explicit BattleContext(platform::SceneNodePtr root);
    ~BattleContext();
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    void start();
    // deltaTime: the frame time in seconds.
    void update(double deltaTime);
    void stop();

    bool isStarted() const { return _started; }
    // The interface root: none before start() and after stop().
    platform::SceneNode* uiRoot() const { return _uiRoot.get(); }
    // The shop while it is open, else none.
    UpgradeSceneUi* shop() const { return _shop.get(); }
    // The won panel once the last wave has ended, else none.
    GameOverUi* wonPanel() const { return _wonPanel.get(); }

private:
    static void placeCamera();
    static void startMusic();

    void onWaveEnded(WaveManager* waves);
    // The shop with its Fight: after the next engine update (and `delay` seconds when above 0), `fight`.
    void openShop(double delay, void (BattleContext::*fight)());
    void closeShop();
    void onFirstFight();
    void onNextFight();
    void announceWave();
    // A new survivor at the level's centre with the pistol, published and added to the actor engine.
    void addPlayer();
    void cancelFight();

    platform::SceneNodePtr _root;
    platform::SceneNodePtr _actorRoot;
    platform::SceneNodePtr _uiRoot;
    std::unique_ptr<UiModel> _uiModel;
    std::unique_ptr<MessageBuffer> _messages;
    std::unique_ptr<WaveManager> _waves;
    std::unique_ptr<ActorSpace> _actorSpace;
    std::unique_ptr<UiSpace> _uiSpace;
    std::unique_ptr<SceneManager> _subScenes;
    std::unique_ptr<UpgradeSceneUi> _shop;
    std::shared_ptr<GameOverUi> _wonPanel;
    // The Fight in progress: the wait for the next engine update, then the timer.
    platform::ListenerId _fightWait = 0;
    platform::TweenHandle _fightTimer;
    bool _started = false;
};
