#pragma once
// The space of the battle's actors: the actor engine with the battle's systems, the physics world and
// the actor registry (ActorServices).
//
// init() (through onInit) does, in this order:
//   1. ActorServices: the engine and the root of the space;
//   2. a physics world without gravity, linear drag 2 and angular drag 1.6;
//   3. its warm-up: 15 times a body of radius 32 put in at the origin and one step of 1/60 s, three more
//      steps, then every body taken out again;
//   4. ActorServices: the physics world, a new TweenManager, a new Factories and a new WeaponStorage;
//   5. the systems, each made once the services above are set and added with priority 0, so that they
//      run in the order of the list (SYSTEMS(): the battle's 28 in their fixed order);
//   6. the starting entities: the floor (LevelFactory), then the pickup spawner (GameplayTemplate).
// Some systems reach BattleServices while they are added (the message buffer, this space's signal), so
// the battle sets those before init().
//
// Each update, while active: every system, then one physics step of the frame time with 2 velocity and 2
// position iterations (sensor listeners run inside it). Becoming inactive pauses the listed tweens,
// becoming active resumes them. dispose() clears the tween list and the physics world (which frees the
// pooled bodies) and the registry's tweens, engine, physics and root; the space keeps the template
// registry and the weapon store (with the last player) until it goes.
//
// Tests make a space with a part of the list (the actor-engine fixture of tests/game/battle/support):
//     ActorSpace space(layer, {ActorSpace::SystemEntry::of<FireRateSystem>()}, /*startingEntities*/ false);
#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/entities/System.h"
#include "game/battle/AbstractSpace.h"

namespace platform {
class PhysicsWorld;
}

class Entity;
class Factories;
class TweenManager;
class WeaponStorage;

class ActorSpace : public AbstractSpace {
public:
    static constexpr double LINEAR_DRAG = 2;
    static constexpr double ANGULAR_DRAG = 1.6;
    static constexpr int VELOCITY_ITERATIONS = 2;
    static constexpr int POSITION_ITERATIONS = 2;

    // One system of the space: its class and how to make it once the space's services are set (a
    // system made with the physics world, the actor root or the game camera reads them from ActorServices
    // or G in its maker).
    struct SystemEntry {
        using Maker = std::unique_ptr<System> (*)();

        const std::type_info* type;
        Maker make;

        // A system made without arguments.
        template <class T>
        static SystemEntry of() {
            return SystemEntry{&typeid(T), []() -> std::unique_ptr<System> { return std::make_unique<T>(); }};
        }
        // A system made by `make`.
        template <class T>
        static SystemEntry of(Maker make) {
            return SystemEntry{&typeid(T), make};
        }
    };

    // The battle's systems in their run order.
    static const std::vector<SystemEntry>& SYSTEMS();

    // The battle's actor space: SYSTEMS() and the starting entities.
    explicit ActorSpace(platform::SceneNodePtr container);
    // A space running `systems` in the given order, with or without the floor and the pickup spawner.
    ActorSpace(platform::SceneNodePtr container, std::vector<SystemEntry> systems, bool startingEntities);
    ~ActorSpace() override;

    // None before init() and after dispose().
    platform::PhysicsWorld* physics() const { return _physics.get(); }
    // The systems made by init(), in run order (empty after dispose()).
    const std::vector<std::unique_ptr<System>>& systems() const { return _systems; }

protected:
    void onActiveChanged() override;
    void onInit() override;
    void onUpdate(double deltaTime) override;
    void onDisposed() override;

private:
    void initServices();
    void addSystems();
    void addStartingEntities();

    std::vector<SystemEntry> _systemList;
    bool _startingEntities;
    std::unique_ptr<platform::PhysicsWorld> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<Factories> _factories;
    std::unique_ptr<WeaponStorage> _weapons;
    std::vector<std::unique_ptr<System>> _systems;
    std::unique_ptr<Entity> _floor;
    // What init() published as the registry's engine and root (both gone after dispose()).
    const void* _publishedEngine = nullptr;
    const void* _publishedRoot = nullptr;
};
