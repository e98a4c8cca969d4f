/*
 * Builds the battle's actor side on top of AbstractSpace: a physics world, tweens, factories,
 * weapons and an ordered set of systems. Initialisation publishes these objects in ActorServices
 * first, since the system makers read them from there, then adds the systems and the starting
 * entities. Each active frame runs the engine and then steps the physics. Disposal withdraws the
 * engine, root, physics and tweens from the registry, while factories and weapons stay published
 * until the destructor.
 */
#include "game/battle/ActorSpace.h"

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/actors/systems/CameraSourceSystem.h"
#include "game/battle/actors/systems/CollectableSpawnerSystem.h"
#include "game/battle/actors/systems/CollectableSystem.h"
#include "game/battle/actors/systems/DisplaySystem.h"
#include "game/battle/actors/systems/EnemyAttackBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyChaseBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyDamagedSystem.h"
#include "game/battle/actors/systems/EnemyDieOnTouchBehaviourSystem.h"
#include "game/battle/actors/systems/EnemySpawnerBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyStatesSystem.h"
#include "game/battle/actors/systems/ExplosionSystem.h"
#include "game/battle/actors/systems/FireRateSystem.h"
#include "game/battle/actors/systems/HudUiSystem.h"
#include "game/battle/actors/systems/KeepInBoundsSystem.h"
#include "game/battle/actors/systems/LinearVelocitySystem.h"
#include "game/battle/actors/systems/MoneyGainSystem.h"
#include "game/battle/actors/systems/PhysicsBodySystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/systems/PlayerInputMovementSystem.h"
#include "game/battle/actors/systems/PlayerReloadSystem.h"
#include "game/battle/actors/systems/PlayerRotationSystem.h"
#include "game/battle/actors/systems/PlayerShootingSystem.h"
#include "game/battle/actors/systems/PlayerWeaponEquipSystem.h"
#include "game/battle/actors/systems/PowerupSystem.h"
#include "game/battle/actors/systems/ProjectileSystem.h"
#include "game/battle/actors/systems/SpeechSystem.h"
#include "game/battle/actors/systems/TimeToLiveSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/GameplayTemplate.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

// The list holds makers, not systems, and is built once on the first call. A maker runs only when
// addSystems() calls it, so those that read ActorServices or G::camera() find what is set at that
// moment, not at the time the list was built.
const std::vector<ActorSpace::SystemEntry>& ActorSpace::SYSTEMS() {
    // The battle's 28 systems in their run order. A system takes its place here once it is built:
    //     SystemEntry::of<FireRateSystem>(),
    //     SystemEntry::of<PhysicsBodySystem>([]() -> std::unique_ptr<System> {
    //         return std::make_unique<PhysicsBodySystem>(*ActorServices::physics()); }),
    static const std::vector<SystemEntry> list = {
        SystemEntry::of<PhysicsBodySystem>([]() -> std::unique_ptr<System> {
            // Dereferences the published world, so initServices() must have run before this maker
            // is called.
            return std::make_unique<PhysicsBodySystem>(*ActorServices::physics());
        }),
        SystemEntry::of<DisplaySystem>([]() -> std::unique_ptr<System> {
            return std::make_unique<DisplaySystem>(ActorServices::root());
        }),
        SystemEntry::of<FireRateSystem>(),
        SystemEntry::of<CollectableSpawnerSystem>(),
        SystemEntry::of<PlayerInputMovementSystem>(),
        SystemEntry::of<ActorPerceptionSystem>(),
        SystemEntry::of<CollectableSystem>(),
        SystemEntry::of<PowerupSystem>(),
        SystemEntry::of<PlayerWeaponEquipSystem>(),
        SystemEntry::of<PlayerRotationSystem>(),
        SystemEntry::of<PlayerReloadSystem>(),
        SystemEntry::of<PlayerShootingSystem>(),
        SystemEntry::of<EnemyStatesSystem>(),
        SystemEntry::of<EnemyChaseBehaviourSystem>(),
        SystemEntry::of<EnemyAttackBehaviourSystem>(),
        SystemEntry::of<EnemyDieOnTouchBehaviourSystem>(),
        SystemEntry::of<EnemySpawnerBehaviourSystem>(),
        SystemEntry::of<ProjectileSystem>(),
        SystemEntry::of<ExplosionSystem>(),
        SystemEntry::of<LinearVelocitySystem>(),
        SystemEntry::of<EnemyDamagedSystem>(),
        SystemEntry::of<PlayerDamagedSystem>(),
        SystemEntry::of<MoneyGainSystem>(),
        SystemEntry::of<CameraSourceSystem>(
            []() -> std::unique_ptr<System> { return std::make_unique<CameraSourceSystem>(*G::camera()); }),
        SystemEntry::of<KeepInBoundsSystem>(),
        SystemEntry::of<SpeechSystem>(),
        SystemEntry::of<HudUiSystem>(),
        SystemEntry::of<TimeToLiveSystem>(),
    };
    return list;
}

// The battle's normal setup: the full system list, copied into the space, with the starting
// entities.
ActorSpace::ActorSpace(platform::SceneNodePtr container)
    : ActorSpace(std::move(container), SYSTEMS(), true) {}

// Lets the caller choose the systems and leave out the floor and the collectable spawner.
ActorSpace::ActorSpace(platform::SceneNodePtr container, std::vector<SystemEntry> systems,
                       bool startingEntities)
    : AbstractSpace(std::move(container)),
      _systemList(std::move(systems)),
      _startingEntities(startingEntities) {}

namespace {
// Clears a registry entry that still points at what this space lets go (a later space may have set it).
template <class T>
void forget(T*& entry, const void* mine) {
    // Without the comparison, an old space going late would wipe the entries of the space that
    // replaced it. If both pointers are null, nothing changes.
    if (entry == mine)
        entry = nullptr;
}
}  // namespace

ActorSpace::~ActorSpace() {
    // Disposal has to start here, while onDisposed() still resolves to this class; in the base
    // destructor the override would no longer be reached. The check skips a space that was never
    // initialised and one already disposed, for which dispose() would throw.
    if (engine() && !isDisposed())
        dispose();
    // These two entries outlive dispose(), so they are withdrawn only now, before the objects they
    // point at are destroyed.
    forget(ActorServices::_factories, _factories.get());
    forget(ActorServices::_weapons, _weapons.get());
    _weapons.reset();  // the last player, before the rest
}

void ActorSpace::onInit() {
    // The order matters: the makers in addSystems() read the registry filled here, and the
    // starting entities come last so that the systems are already in the engine.
    initServices();
    addSystems();
    if (_startingEntities)
        addStartingEntities();
}

void ActorSpace::initServices() {
    // Remembered because the base has already reset the engine and root when onDisposed() runs.
    // engine() and root() then give null, which could not be matched against the registry entries.
    _publishedEngine = engine();
    _publishedRoot = root();
    ActorServices::_engine = engine();
    ActorServices::_root = root();

    _physics = std::make_unique<platform::PhysicsWorld>();
    _physics->setLinearDrag(LINEAR_DRAG);
    _physics->setAngularDrag(ANGULAR_DRAG);
    {
        // Warm-up: the engine's first contacts and steps are taken before the battle's.
        constexpr double STEP = 1.0 / 60.0;
        std::vector<std::unique_ptr<platform::PhysicsBody>> warmUp;
        // Each round adds one dynamic body at the same point and takes a step, so the number of
        // overlapping bodies grows from 1 to 15. With the three steps after the loop that makes 18
        // steps, or 0.3 seconds of simulated time.
        for (int i = 0; i < 15; ++i) {
            warmUp.push_back(std::make_unique<platform::PhysicsBody>(32, platform::BodyType::Dynamic));
            warmUp.back()->setPosition(0, 0);
            _physics->addBody(*warmUp.back());
            _physics->step(STEP);
        }
        for (int i = 0; i < 3; ++i)
            _physics->step(STEP);
        // The bodies belong to warmUp, which deletes them at the end of this block, so the world
        // is cleared while they still exist.
        _physics->clear();
    }

    _tweens = std::make_unique<TweenManager>();
    _factories = std::make_unique<Factories>();
    _weapons = std::make_unique<WeaponStorage>();
    // Published once all four objects exist and before addSystems() needs them.
    ActorServices::_physics = _physics.get();
    ActorServices::_tweens = _tweens.get();
    ActorServices::_factories = _factories.get();
    ActorServices::_weapons = _weapons.get();
}

void ActorSpace::addSystems() {
    for (const SystemEntry& entry : _systemList) {
        // _systems owns the system and the engine gets a plain pointer, so the system must stay
        // here until the engine has removed it. Every system is added with the same second
        // argument, 0.
        _systems.push_back(entry.make());
        engine()->addSystem(_systems.back().get(), 0);
    }
}

void ActorSpace::addStartingEntities() {
    // The floor is held by _floor, and the engine gets only a pointer to it. The spawner below is
    // handed straight to the engine, and this space keeps no pointer to it.
    _floor = LevelFactory::createFloor();
    engine()->addEntity(_floor.get());
    engine()->addEntity(GameplayTemplate::createCollectableSpawner());
}

void ActorSpace::onUpdate(double deltaTime) {
    // The base calls this after the engine's update, so the step follows the systems' work of the
    // same frame, and the systems first meet its outcome in the next frame. A paused space does
    // not step.
    _physics->step(deltaTime, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
}

void ActorSpace::onActiveChanged() {
    // setActive() may be called before init(), when there is no tween list yet.
    if (!_tweens) {
        // not initialised: no tweens listed yet
    } else if (isActive()) {
        _tweens->resume();
    } else {
        _tweens->pause();
    }
    AbstractSpace::onActiveChanged();
}

// Runs after the base has emptied and dropped the engine, so the systems and the floor can be
// deleted here without the engine still pointing at them.
void ActorSpace::onDisposed() {
    // The tween list is emptied and withdrawn from the registry, but the object itself stays, so a
    // later setActive() can still reach it.
    if (_tweens)
        _tweens->clear();
    forget(ActorServices::_tweens, _tweens.get());
    if (_physics)
        _physics->clear();
    // The engine, the root and the physics world go with the space; the registry forgets them.
    forget(ActorServices::_physics, _physics.get());
    forget(ActorServices::_engine, _publishedEngine);
    forget(ActorServices::_root, _publishedRoot);
    // Reset only after the registry entry was compared with this pointer; done earlier, get()
    // would give null and the entry would be left dangling.
    _physics.reset();
    _systems.clear();
    _floor.reset();
}
