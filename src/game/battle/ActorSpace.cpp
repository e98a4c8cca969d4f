#include "game/battle/ActorSpace.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/systems/HudUiSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/GameplayTemplate.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

const std::vector<ActorSpace::SystemEntry>& ActorSpace::SYSTEMS() {
    // The battle's 28 systems in their run order. A system takes its place here once it is built:
    //     SystemEntry::of<FireRateSystem>(),
    //     SystemEntry::of<PhysicsBodySystem>([]() -> std::unique_ptr<System> {
    //         return std::make_unique<PhysicsBodySystem>(*ActorServices::physics()); }),
    static const std::vector<SystemEntry> list = {
        //  1 PhysicsBodySystem (the physics world)
        //  2 DisplaySystem (the actor root)
        //  3 FireRateSystem
        //  4 CollectableSpawnerSystem
        //  5 PlayerInputMovementSystem
        //  6 ActorPerceptionSystem
        //  7 CollectableSystem
        //  8 PowerupSystem
        //  9 PlayerWeaponEquipSystem
        // 10 PlayerRotationSystem
        // 11 PlayerReloadSystem
        // 12 PlayerShootingSystem
        // 13 EnemyStatesSystem
        // 14 EnemyChaseBehaviourSystem
        // 15 EnemyAttackBehaviourSystem
        // 16 EnemyDieOnTouchBehaviourSystem
        // 17 EnemySpawnerBehaviourSystem
        // 18 ProjectileSystem
        // 19 ExplosionSystem
        // 20 LinearVelocitySystem
        // 21 EnemyDamagedSystem
        // 22 PlayerDamagedSystem
        // 23 MoneyGainSystem
        // 24 CameraSourceSystem (the game camera, G::camera())
        // 25 KeepInBoundsSystem
        // 26 SpeechSystem
        SystemEntry::of<HudUiSystem>(),  // 27
        // 28 TimeToLiveSystem
    };
    return list;
}

ActorSpace::ActorSpace(platform::SceneNodePtr container)
    : ActorSpace(std::move(container), SYSTEMS(), true) {}

ActorSpace::ActorSpace(platform::SceneNodePtr container, std::vector<SystemEntry> systems,
                       bool startingEntities)
    : AbstractSpace(std::move(container)),
      _systemList(std::move(systems)),
      _startingEntities(startingEntities) {}

namespace {
// Clears a registry entry that still points at what this space lets go (a later space may have set it).
template <class T>
void forget(T*& entry, const void* mine) {
    if (entry == mine)
        entry = nullptr;
}
}  // namespace

ActorSpace::~ActorSpace() {
    if (engine() && !isDisposed())
        dispose();
    forget(ActorServices::_factories, _factories.get());
    forget(ActorServices::_weapons, _weapons.get());
    _weapons.reset();  // the last player, before the rest
}

void ActorSpace::onInit() {
    initServices();
    addSystems();
    if (_startingEntities)
        addStartingEntities();
}

void ActorSpace::initServices() {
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
        for (int i = 0; i < 15; ++i) {
            warmUp.push_back(std::make_unique<platform::PhysicsBody>(32, platform::BodyType::Dynamic));
            warmUp.back()->setPosition(0, 0);
            _physics->addBody(*warmUp.back());
            _physics->step(STEP);
        }
        for (int i = 0; i < 3; ++i)
            _physics->step(STEP);
        _physics->clear();
    }

    _tweens = std::make_unique<TweenManager>();
    _factories = std::make_unique<Factories>();
    _weapons = std::make_unique<WeaponStorage>();
    ActorServices::_physics = _physics.get();
    ActorServices::_tweens = _tweens.get();
    ActorServices::_factories = _factories.get();
    ActorServices::_weapons = _weapons.get();
}

void ActorSpace::addSystems() {
    for (const SystemEntry& entry : _systemList) {
        _systems.push_back(entry.make());
        engine()->addSystem(_systems.back().get(), 0);
    }
}

void ActorSpace::addStartingEntities() {
    _floor = LevelFactory::createFloor();
    engine()->addEntity(_floor.get());
    engine()->addEntity(GameplayTemplate::createCollectableSpawner());
}

void ActorSpace::onUpdate(double deltaTime) {
    _physics->step(deltaTime, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
}

void ActorSpace::onActiveChanged() {
    if (!_tweens) {
        // not initialised: no tweens listed yet
    } else if (isActive()) {
        _tweens->resume();
    } else {
        _tweens->pause();
    }
    AbstractSpace::onActiveChanged();
}

void ActorSpace::onDisposed() {
    if (_tweens)
        _tweens->clear();
    forget(ActorServices::_tweens, _tweens.get());
    if (_physics)
        _physics->clear();
    // The engine, the root and the physics world go with the space; the registry forgets them.
    forget(ActorServices::_physics, _physics.get());
    forget(ActorServices::_engine, _publishedEngine);
    forget(ActorServices::_root, _publishedRoot);
    _physics.reset();
    _systems.clear();
    _floor.reset();
}
