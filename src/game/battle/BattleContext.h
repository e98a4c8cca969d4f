#pragma once
// One battle, hosted by the battle scene on its root node: it fills the battle's registry
// (BattleServices), builds the battle's layers under the scene's root and updates the battle every frame
// until it stops.
//
// The layers: the actor layer (camera group 4, seen by the game camera) and above it the interface root
// (camera group 1, seen by the screen camera, taking taps), which holds the heads-up display and every
// battle panel (the lost game-over panel among them).
//
// For now start() does the battle's set-up as far as the battle has been built: the tweening library is
// reset, the engine root's tap listeners are dropped, the registry's running battle and counters are set
// (and PlayerDamagedSystem::hasTakenRoundDamage cleared), the game camera is put at (240, 160) with the
// screen's zoom, the two layers are made, and the wave director is made over the battle's wave settings.
// The spaces, the message buffer, the heads-up model, the overlay scenes and the wave flow (the first
// wave or the shop, the end of each wave) are still to join it.
//
// start() on a started battle and stop() on a stopped one do nothing; update() after stop() does nothing.
// stop() drops the engine root's tap listeners, takes both layers out of the scene and drops them, and
// puts the game camera back. The wave director stays until the battle goes.
#include <memory>

#include "platform/scene/SceneNode.h"

class WaveManager;

class BattleContext {
public:
    explicit BattleContext(platform::SceneNodePtr root);
    ~BattleContext();
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    void start();
    // deltaTime: the frame time in seconds.
    void update(double deltaTime);
    void stop();

    // The interface root: none before start() and after stop().
    platform::SceneNode* uiRoot() const { return _uiRoot.get(); }

private:
    static void placeCamera();

    platform::SceneNodePtr _root;
    platform::SceneNodePtr _actorRoot;
    platform::SceneNodePtr _uiRoot;
    std::unique_ptr<WaveManager> _waves;
    bool _started = false;
};
