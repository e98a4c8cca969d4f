#pragma once
// An actor engine for tests of the battle's systems and templates, in the company they run in: the real
// ActorSpace with a chosen part of its system list (in the space's own order), on the virtual clock.
//
//     ActorEngineFixture battle;                           // the world: engine, cameras, tweens, silent
//                                                          // sound, baked assets, primed pools, save
//     battle.start<PlayerShootingSystem, FireRateSystem>(); // run as FireRateSystem, PlayerShootingSystem
//     Entity* survivor = battle.addPlayer();               // PlayerFactory at the level's centre
//     battle.step(10);                                     // ten 16 ms frames
//     battle.addDummy(600, 320);                           // a stationary enemy to aim at
//     battle.touch(500, 300);                              // a press and release at a stage point
//
// start() builds what the battle builds around the actor space: BattleServices' message buffer (over the
// world's pool), heads-up model and actor space (the real space, so listeners of its
// onActiveChangedSignal work), then the space's init(): ActorServices (engine, root, physics world with
// linear drag 2 and angular drag 1.6, tween list, template registry, weapon store) and the chosen systems.
// The space's root lies in a layer node seen by the game camera, as the battle's actor layer.
//
// A frame (step) runs as in the game: the tweens move on; then, from the engine's update signal, the
// space's update (every system, then the physics step with 2 and 2 iterations) and one message of the
// buffer; then the draw list is built, so that frame clips and health bars draw.
//
// The fixture's destructor disposes the space and the buffer and resets every registry, flag and pool
// through GTestAccess, so nothing of one test reaches the next.
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "game/battle/ActorSpace.h"
#include "game/battle/actors/data/TemplateType.h"
#include "platform/scene/PointerEvent.h"
#include "support/TestWorld.h"

class Entity;
class EntityEngine;
class Factories;
class MessageBuffer;
class TweenManager;
class UiModel;
class WeaponStorage;

namespace platform {
class PhysicsWorld;
class SceneNode;
}  // namespace platform

class ActorEngineFixture {
public:
    // seed places the random table's cursor; the window's size is in pixels.
    explicit ActorEngineFixture(int seed = 0, int width = 960, int height = 640);
    ~ActorEngineFixture();
    ActorEngineFixture(const ActorEngineFixture&) = delete;
    ActorEngineFixture& operator=(const ActorEngineFixture&) = delete;

    // Starts the space with these systems of ActorSpace::SYSTEMS(), in that list's order whatever the
    // order given here. Throws std::logic_error naming a system that is not in the list.
    template <class... Systems>
    ActorEngineFixture& start() {
        return startWith(pick({&typeid(Systems)...}));
    }
    // Starts the space with exactly these systems, in this order (for a test's own probe systems).
    ActorEngineFixture& startWith(std::vector<ActorSpace::SystemEntry> systems);
    // Starts the battle's own space: every system of the list, then the floor and the pickup spawner.
    ActorEngineFixture& startBattleSpace() { return startBattleSpaceAs<ActorSpace>(); }
    // The same with a subclass of the actor space made from the layer (a benchmark that times its hooks).
    template <class Space>
    ActorEngineFixture& startBattleSpaceAs() {
        return begin(std::make_unique<Space>(_layer));
    }

    // The survivor as the battle makes it for a wave: PlayerFactory at (x, y) with the weapon, kept as
    // ActorServices::player and added to the engine.
    Entity* addPlayer(double x = 480, double y = 320, TemplateType weapon = TemplateType());

    // A stationary enemy at (x, y), made directly and kept by the fixture: EnemyCom (no state machine,
    // worth nothing), EnemyPerceptionCom, HealthCom (max and current `health`) and BodyCom (a kinematic
    // body of radius 8 with the enemies' filter and callback type, so it is not pushed);
    // added to the engine. For the survivor's systems to aim at, before the enemy kinds exist.
    Entity* addDummy(double x, double y, int health = 100);

    // Frames of `ms` milliseconds on the virtual clock.
    void step(int frames = 1, int ms = TestWorld::FRAME_MS);

    // The pointer as the runtime reports it, at a point of the window in stage pixels: the stage's
    // pointer position moves there, then the engine hears the event (the context's raw pointer signal,
    // then tap routing). A press holds the pointer until the release; a move carries whether it is held.
    void pointer(platform::PointerPhase phase, float x, float y);
    // A press and a release at the same point.
    void touch(float x, float y);

    // What the battle borrows and gives back: every list of the object pool (class, made, available),
    // the body pool's free bodies, the scene layer's blocks in use and the tweens alive. Two equal stocks
    // around a piece of battle show that it gave back all it took.
    struct Stock {
        std::vector<std::tuple<std::string, int, int>> pool;
        std::size_t freeBodies = 0;
        std::size_t sceneBlocks = 0;
        std::size_t tweens = 0;
        bool operator==(const Stock&) const = default;
    };
    Stock stock();
    // Takes every body the body pool can give (it grows up to its limit) into the physics world, so that
    // the next actor finds none; clear the world to give them back.
    void takeEveryBody();

    TestWorld& world() { return _world; }
    ActorSpace& space() { return *_space; }
    EntityEngine& engine();
    platform::PhysicsWorld& physics();
    TweenManager& tweens();
    Factories& factories();
    WeaponStorage& weapons();
    MessageBuffer& messages() { return *_messages; }
    UiModel& uiModel() { return *_uiModel; }
    // The node the space's root is shown in (camera group 4, under the engine's root).
    platform::SceneNode& layer() { return *_layer; }

    // The systems of ActorSpace::SYSTEMS() of these classes, in the list's order.
    static std::vector<ActorSpace::SystemEntry> pick(std::vector<const std::type_info*> types);

private:
    ActorEngineFixture& begin(std::unique_ptr<ActorSpace> space);

    TestWorld _world;
    platform::SceneNodePtr _layer;
    std::unique_ptr<MessageBuffer> _messages;
    std::unique_ptr<UiModel> _uiModel;
    std::vector<std::unique_ptr<Entity>> _dummies;
    std::unique_ptr<ActorSpace> _space;
    platform::ListenerId _frameListener = 0;
    bool _pointerHeld = false;
};
