#pragma once
// A whole battle as the game plays it, for tests of the battle context and of systems whose work reaches
// beyond the actor space (the survivor's death and its panel): a BattleScene set on the world's scene
// manager over a TestWorld with every part start-up provides, so that the engine's frames update the
// battle as in the game (the wave director, the 28 systems and the physics step, the heads-up space, one
// message).
//
//     WholeBattle battle;                  // a profile that has never played: wave 1 at once
//     WholeBattle shop(WholeBattle::Returning);  // a profile that has played: the shop first
//     battle.step(10);                     // ten 16 ms frames
//     battle.finishWave();                 // every enemy of the wave dies, until the wave's end is told
//     battle.world().tapNode(*battle.find("btn_fight"));
//
// The scene object stays with the fixture, so context() is this battle's also after a game-over panel
// has opened the next scene. The destructor leaves the scene (the battle stops) before the world goes.
#include <memory>
#include <string_view>

#include "support/TestWorld.h"

class BattleContext;
class BattleScene;
class Entity;
class ActorSpace;
class UiSpace;
class WaveManager;

namespace platform {
class SceneNode;
}

class WholeBattle {
public:
    enum Profile { Fresh, Returning };

    explicit WholeBattle(Profile profile = Fresh, int seed = 0, int width = 960, int height = 640);
    ~WholeBattle();
    WholeBattle(const WholeBattle&) = delete;
    WholeBattle& operator=(const WholeBattle&) = delete;

    TestWorld& world() { return _world; }
    BattleScene& scene() { return *_scene; }
    BattleContext& context();
    // The registry's running battle: none once it has stopped.
    ActorSpace* actors() const;
    UiSpace* hud() const;
    WaveManager& waves() const;
    // The survivor of the wave (ActorServices::player), or none.
    Entity* player() const;

    // Frames of 16 ms on the virtual clock.
    void step(int frames = 1) { _world.advanceFrames(frames); }
    void advanceTime(int ms) { _world.advanceTime(ms); }
    platform::SceneNode* find(std::string_view name) { return _world.find(name); }

    // Every enemy in the actor engine that is not dead yet is switched to "dead" (it then dies as the
    // battle lets enemies die, paying nothing), frame after frame, until the wave director reports the
    // wave's end or `maxMs` have passed. False when the end did not come.
    bool finishWave(int maxMs = 60000);
    // The same, until the director has seen the end (its report follows 2 s later).
    bool killUntilWaveEndSeen(int maxMs = 60000);
    // How many times the director has reported a wave's end.
    int wavesEnded() const { return _wavesEnded; }

private:
    TestWorld _world;
    std::shared_ptr<BattleScene> _scene;
    int _wavesEnded = 0;
};
