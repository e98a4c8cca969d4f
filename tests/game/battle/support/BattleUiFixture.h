#pragma once
// The battle's interface in the company it runs in, for tests of the heads-up display, the pause flow and
// the shop: the actor-engine fixture (the actor space with the heads-up feed, the message buffer, the
// heads-up model) plus what the battle context adds around it: the interface layer (camera group 1,
// taking taps, above the actor layer), the wave director over the battle's settings, the overlay scene
// manager on the interface layer, the application's scene manager, and the heads-up space, each
// published in BattleServices as the battle does, the heads-up space initialised last.
//
//     BattleUiFixture ui;                 // 960 by 640: the screen's edges are 0, 480, 0 and 320
//     ui.model().money.setValue(120);
//     ui.world().tapNode(*ui.find("ButtonPause"));
//     ui.step(10);
//
// The director never updates here (its pulses would buy enemies): tests start waves with nextWave().
#include <memory>
#include <string_view>

#include "game/battle/support/ActorEngineFixture.h"

class SceneManager;
class UiModel;
class UiSpace;
class WaveManager;

namespace platform {
class SceneNode;
}

class BattleUiFixture {
public:
    explicit BattleUiFixture(int seed = 0, int width = 960, int height = 640);
    ~BattleUiFixture();
    BattleUiFixture(const BattleUiFixture&) = delete;
    BattleUiFixture& operator=(const BattleUiFixture&) = delete;

    ActorEngineFixture& battle() { return _battle; }
    TestWorld& world() { return _battle.world(); }
    UiModel& model() { return _battle.uiModel(); }
    UiSpace& hud() { return *_hud; }
    WaveManager& waves() { return *_waves; }
    SceneManager& overlays() { return *_overlays; }
    platform::SceneNode& uiLayer() { return *_uiLayer; }

    // The first node of that name in the scene graph, depth first, or nullptr.
    platform::SceneNode* find(std::string_view name) { return world().find(name); }
    // Frames of 16 ms on the virtual clock.
    void step(int frames = 1) { _battle.step(frames); }

private:
    ActorEngineFixture _battle;
    platform::SceneNodePtr _uiLayer;
    std::unique_ptr<WaveManager> _waves;
    std::unique_ptr<SceneManager> _overlays;
    std::unique_ptr<UiSpace> _hud;
};
