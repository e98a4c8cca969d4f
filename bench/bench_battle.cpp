// The battle's actors on the real start-up's services (assets, pools, tweens): making and dropping
// projectiles through the template registry, enemy-like views with their rotation model and health bar,
// the seven enemy kinds and the effects, splats and gibs of their deaths, a frame of the survivor's view,
// a frame of the enemy systems with a hundred chasers, pickups laid and collected, and a frame of the
// heads-up display with its feed. Each reports its heap allocations per iteration once warm.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchHome.h"
#include "BattleState.h"
#include "Bot.h"
#include "HeadlessRun.h"
#include "Constants.h"
#include "DevScenes.h"
#include "G.h"
#include "app/BodyPool.h"
#include "app/Main.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityState.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/StateComponentMapping.h"
#include "framework/geom/Point2D.h"
#include "framework/math/Random.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/BindableNumber.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyAttackWhenCloseCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyHurtStateCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/gcomponents/GHealthRenderer.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/systems/EnemyAttackBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyChaseBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyDieOnTouchBehaviourSystem.h"
#include "game/battle/actors/systems/EnemySpawnerBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyStatesSystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/systems/CollectableSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/collectables/HealthCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/PistolCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/RifleCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/SpeedCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/TurboCollectableTemplate.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"
#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/decals/RandomGibEffect.h"
#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"
#include "game/battle/actors/templates/effects/BloodExplosion.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/CriticalHit.h"
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/enemies/ArmouredBrute.h"
#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"
#include "game/battle/actors/templates/enemies/ArmouredZombie.h"
#include "game/battle/actors/templates/enemies/Brute.h"
#include "game/battle/actors/templates/enemies/FatMartha.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/waves/WaveData.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Sprite.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/Tweener.h"
#include "support/GTestAccess.h"

namespace {

// The game started headless up to its main menu, and (unless asked not to) an actor space (without
// systems unless given) on a layer seen by the game camera: what the battle's templates need.
class Battle {
public:
    // The actor space runs `systems` (none by default) in the given order; without `actorSpace` there is
    // none, only the started game.
    explicit Battle(std::vector<ActorSpace::SystemEntry> systems = {}, bool actorSpace = true) {
        _home = bench::freshHome();
        platform::RuntimeOptions options;
        options.headless = true;
        options.windowed = true;
        _runtime = std::make_unique<platform::Runtime>(options);
        _runtime->setDataFolder(bench::dataFolder());
        _main = std::make_unique<Main>(*_runtime);
        for (int frames = 0; !(G::scenes() && G::scenes()->current()) && frames < 1000; ++frames)
            _runtime->advanceFrame(16);
        ready = G::scenes() && G::scenes()->current();
        if (!ready || !actorSpace)
            return;
        _layer = platform::SceneNode::create("ActorLayer");
        _layer->cameraGroup = Constants::GAME_CAM_MASK;
        _runtime->engine().root().addChild(_layer);
        _space = std::make_unique<ActorSpace>(_layer, std::move(systems), false);
        _space->init();
    }
    ~Battle() {
        _space.reset();
        if (_layer)
            _layer->removeFromParent();
        _main.reset();
        _runtime.reset();
        std::filesystem::remove_all(_home);
    }

    platform::Runtime& runtime() { return *_runtime; }
    platform::Engine2D& engine() { return _runtime->engine(); }
    platform::SceneNode& layer() { return *_layer; }
    ActorSpace& space() { return *_space; }
    bool ready = false;

private:
    std::string _home;
    std::unique_ptr<platform::Runtime> _runtime;
    std::unique_ptr<Main> _main;
    platform::SceneNodePtr _layer;
    std::unique_ptr<ActorSpace> _space;
};

// Runs `iteration` `warm` times, then measures it with the allocation counter.
template <class F>
void measureWarm(benchmark::State& state, int warm, F&& iteration) {
    for (int i = 0; i < warm; ++i)
        iteration();  // warm: the pools, the tween slots and the lists reach their steady state
    bench::AllocationScope allocations(state);
    for (auto _ : state)
        iteration();
    allocations.report();
}

bool started(benchmark::State& state, const Battle& battle) {
    if (!battle.ready)
        state.SkipWithError("the game did not start (are the assets baked?)");
    return battle.ready;
}

void BM_ProjectileMadeAndDestroyed(benchmark::State& state) {
    Battle battle;
    if (!started(state, battle))
        return;
    ProjectileData shot;
    shot.name = "bullet";
    shot.force = 500;
    shot.direction = Point2D(1, 0);
    const TemplateType bullet = TemplateType::of<Bullet>();
    auto fire = [&]() {
        ActorServices::factories()->createProjectile(bullet, shot);
        Entity* projectile = ActorServices::engine()->entityList.tail;
        battle.layer().addChild(projectile->get<DisplayCom>()->instance);
        G::tweener()->advance(1.0 / 60.0);
        projectile->get<DisplayCom>()->instance->removeFromParent();
        projectile->destroy();
    };
    measureWarm(state, 300, fire);
}
BENCHMARK(BM_ProjectileMadeAndDestroyed);

// An enemy's view: a root with its rotation model, four images and the health-bar node, turned once,
// drawn once, dropped.
void BM_TurningViewMadeAndDropped(benchmark::State& state) {
    Battle battle;
    if (!started(state, battle))
        return;
    const platform::TextureAtlas* atlas = G::assets()->getAtlas("AtlasEnemies");
    HealthCom health;
    HealthCom::init(&health, 24);
    health.current = 12;
    auto make = [&]() {
        platform::SceneNodePtr root = platform::SceneNode::create();
        for (const char* image : {"ZombieHeadBottom", "ZombieHeadTop", "ZombieHeadBottom", "ZombieHeadTop"})
            root->addChild(platform::SceneNode::create())->addComponent<platform::Sprite>(atlas, image);
        auto* model = root->addComponent<GActorRotationModel>();
        root->addChild(platform::SceneNode::create())
            ->addComponent<GHealthRenderer>()
            ->initialise(&health, atlas->getTexture("HealthBar"), atlas->getTexture("HealthBarFill"));
        root->setPosition(240, 160);
        battle.layer().addChild(root);
        model->rotation.setValue(0.5);
        battle.engine().buildDrawList();
        root->dispose();
    };
    measureWarm(state, 200, make);
}
BENCHMARK(BM_TurningViewMadeAndDropped);

// The seven enemy kinds made through the template registry (entity, components, body, layered view with
// its clips and health bar, state machine), put through "update", "hurt" and "dead", drawn once and
// removed.
void BM_EnemiesMadeAndRemoved(benchmark::State& state) {
    Battle battle;
    if (!started(state, battle))
        return;
    const TemplateType kinds[] = {TemplateType::of<Zombie>(),    TemplateType::of<ArmouredZombie>(),
                                  TemplateType::of<Brute>(),     TemplateType::of<ArmouredBrute>(),
                                  TemplateType::of<FatMartha>(), TemplateType::of<ArmouredFatMartha>(),
                                  TemplateType::of<Spore>()};
    auto wave = [&]() {
        for (TemplateType kind : kinds) {
            Entity* enemy = ActorServices::factories()->createEnemy(kind, 240, 160);
            battle.layer().addChild(enemy->get<DisplayCom>()->instance);
            EntityStateMachine& machine = *enemy->get<EnemyCom>()->state;
            machine.changeState(EnemyCom::UPDATE);
            machine.changeState(EnemyCom::HURT);
            machine.changeState(EnemyCom::DEAD);
        }
        battle.engine().buildDrawList();
        for (Entity* enemy = ActorServices::engine()->entityList.head; enemy; enemy = enemy->next)
            enemy->get<DisplayCom>()->instance->removeFromParent();
        ActorServices::engine()->removeAllEntities();
    };
    measureWarm(state, 200, wave);
}
BENCHMARK(BM_EnemiesMadeAndRemoved);

// What the deaths of an ordinary enemy and an exploder leave, with a critical hit and a nuke: the splats,
// the blood burst and the blast, four gibs with their first second of drop timers (twenty splats), coins;
// then everything removed.
void BM_DeathEffectsMadeAndRemoved(benchmark::State& state) {
    Battle battle;
    if (!started(state, battle))
        return;
    Factories& factories = *ActorServices::factories();
    auto deaths = [&]() {
        factories.createDecal(TemplateType::of<BigBloodSplat>(), 240, 160, 1, 0);
        factories.createEffect(TemplateType::of<BloodExplosion>(), 240, 160, 1, 0);
        factories.createEffect(TemplateType::of<RandomGibEffect>(), 240, 160, 1, 0);
        factories.createEffect(TemplateType::of<RandomGibEffect>(), 240, 160, 1, 0);
        factories.createDecal(TemplateType::of<BigMarthaBloodSplat>(), 240, 160, 1, 0);
        factories.createExplosion(TemplateType::of<MarthaExplosionEffect>(), 240, 160);
        factories.createEffect(TemplateType::of<RandomMarthaGibEffect>(), 240, 160, 1, 0);
        factories.createEffect(TemplateType::of<RandomMarthaGibEffect>(), 240, 160, 1, 0);
        factories.createEffect(TemplateType::of<CriticalHit>(), 240, 160, 0, 0);
        factories.createDecal(TemplateType::of<BloodSplat>(), 240, 160, 1, 0);
        factories.createExplosion(TemplateType::of<NukeExplosionEffect>(), 240, 160);
        for (int coin = 0; coin < 4; ++coin)
            factories.createEffect(TemplateType::of<CoinEffect>(), 240, 160, 1, 0);
        for (int frame = 0; frame < 66; ++frame)  // the gibs' drop timers fire within their first second
            G::tweener()->advance(1.0 / 60.0);
        ActorServices::engine()->removeAllEntities();
        ActorServices::tweens()->clear();
    };
    measureWarm(state, 100, deaths);
}
BENCHMARK(BM_DeathEffectsMadeAndRemoved);

// The survivor walking and turning: its rotation model turns the view and the feet clip moves on in the
// draw of each frame.
void BM_SurvivorViewFrame(benchmark::State& state) {
    Battle battle;
    if (!started(state, battle))
        return;
    Entity* survivor = PlayerFactory::createEntity(240, 160, TemplateType::of<Pistol>());
    const platform::SceneNodePtr& view = survivor->get<DisplayCom>()->instance;
    view->setPosition(240, 160);
    battle.layer().addChild(view);
    PlayerCom& player = *survivor->get<PlayerCom>();
    player.walk->timeScale = 1;
    double facing = 0;
    auto frame = [&]() {
        facing += 0.01;
        player.rotation->rotation.setValue(facing);
        battle.engine().update(16);
        battle.engine().buildDrawList();
    };
    measureWarm(state, 100, frame);
}
BENCHMARK(BM_SurvivorViewFrame);

// A hundred chasers around the survivor, a tenth of them hurt each frame and back in "update" the next:
// one frame of the five enemy systems (the states, chase, bite, self-destruct and release passes) and
// the physics step. The chasers stay out of biting range and the templates of deaths are not in the game
// yet, so this measures the steering, the turning and the state changes.
void BM_EnemySystemsFrame(benchmark::State& state) {
    Battle battle({ActorSpace::SystemEntry::of<EnemyStatesSystem>(),
                   ActorSpace::SystemEntry::of<EnemyChaseBehaviourSystem>(),
                   ActorSpace::SystemEntry::of<EnemyAttackBehaviourSystem>(),
                   ActorSpace::SystemEntry::of<EnemyDieOnTouchBehaviourSystem>(),
                   ActorSpace::SystemEntry::of<EnemySpawnerBehaviourSystem>()});
    if (!started(state, battle))
        return;
    PlayerDamagedSystem::isAlive = true;
    EntityEngine& engine = *ActorServices::engine();
    Entity* survivor = PlayerFactory::createEntity(480, 320, TemplateType::of<Pistol>());
    engine.addEntity(survivor);
    platform::ShapeFilter filter;
    filter.collisionGroup = ActorConstants::BODY_MASK_ENEMIES;
    std::vector<std::unique_ptr<EntityStateMachine>> machines;
    std::vector<std::unique_ptr<Point2D>> toSurvivor;
    BindableNumber rotation;
    for (int i = 0; i < 100; ++i) {
        Entity* enemy = engine.createPoolableEntity();
        auto* health = enemy->createComponent<HealthCom>();
        HealthCom::init(health, 24);
        enemy->add(health);
        auto* body = enemy->createComponent<BodyCom>();
        body->instance = BodyPool::createBody(8, filter, &ActorConstants::BODY_CB_ENEMIES, false,
                                              platform::BodyType::Dynamic);
        body->instance->setPosition(100 + 7.6 * i, i % 2 ? 40 : 600);
        ActorServices::physics()->addBody(*body->instance);
        enemy->add(body);
        auto* perception = enemy->createComponent<EnemyPerceptionCom>();
        toSurvivor.push_back(std::make_unique<Point2D>(480 - body->instance->x(), 320 - body->instance->y()));
        perception->_player = survivor;
        perception->_vectorToPlayer = toSurvivor.back().get();
        perception->_dist2ToPlayer = 1e6;
        enemy->add(perception);
        machines.push_back(std::make_unique<EntityStateMachine>(enemy));
        auto* chase = enemy->createComponent<EnemyChaseBehaviourCom>();
        chase->movementSpeed = 100;
        chase->rotationMulti = 4;
        auto* bite = enemy->createComponent<EnemyAttackWhenCloseCom>();
        bite->attackRange2 = 1024;
        machines.back()
            ->createState(EnemyCom::UPDATE)
            .add<EnemyChaseBehaviourCom>()
            .withInstance(chase)
            .add<EnemyAttackWhenCloseCom>()
            .withInstance(bite);
        machines.back()->createState(EnemyCom::HURT).add<EnemyHurtStateCom>().withSingleton();
        machines.back()->changeState(EnemyCom::UPDATE);
        auto* record = enemy->createComponent<EnemyCom>();
        record->state = machines.back().get();
        record->rotation = &rotation;
        enemy->add(record);
        engine.addEntity(enemy);
    }
    int frame = 0;
    auto update = [&]() {
        for (std::size_t i = frame % 10; i < machines.size(); i += 10)
            machines[i]->changeState(EnemyCom::HURT);
        ++frame;
        battle.space().update(1.0 / 60.0);
    };
    measureWarm(state, 100, update);
    engine.removeAllEntities();
}
BENCHMARK(BM_EnemySystemsFrame);
// A frame in which a pickup is laid at the survivor and collected in the physics step: its template's
// entity, records, view, body and tweens, the collecting system's handling of health, speed, turbo and
// weapons, and the pickup's going.
void BM_PickupLaidAndCollected(benchmark::State& state) {
    Battle battle({ActorSpace::SystemEntry::of<CollectableSystem>()});
    if (!started(state, battle))
        return;
    // The bodies go into the world with their entities in the user data by hand, as the battle's
    // physics-body system puts them.
    platform::PhysicsWorld& world = *ActorServices::physics();
    auto intoTheWorld = [&world](Entity* entity) {
        platform::PhysicsBody* body = entity->get<BodyCom>()->instance;
        body->setUserData(entity);
        world.addBody(*body);
        return body;
    };
    Entity* survivor = PlayerFactory::createEntity(480, 320, TemplateType::of<Pistol>());
    ActorServices::engine()->addEntity(survivor);
    intoTheWorld(survivor);
    const TemplateType kinds[] = {
        TemplateType::of<HealthCollectableTemplate>(), TemplateType::of<SpeedCollectableTemplate>(),
        TemplateType::of<TurboCollectableTemplate>(), TemplateType::of<RifleCollectableTemplate>(),
        TemplateType::of<PistolCollectableTemplate>()};
    std::size_t next = 0;
    bool collected = true;
    auto frame = [&]() {
        ActorServices::factories()->createCollectable(kinds[next], 490, 320);
        next = (next + 1) % std::size(kinds);
        platform::PhysicsBody* pickup = intoTheWorld(ActorServices::engine()->entityList.tail);
        battle.space().update(1.0 / 60.0);
        G::tweener()->advance(1.0 / 60.0);
        collected = collected && ActorServices::engine()->entityList.tail == survivor;
        pickup->setUserData(nullptr);
        world.removeBody(*pickup);
    };
    measureWarm(state, 300, frame);
    if (!collected)
        state.SkipWithError("a pickup was not collected");
}
BENCHMARK(BM_PickupLaidAndCollected);
// A whole frame of the survivor's road (the headless harness's "road" scene, as the game runs it): the
// survivor with the rifle walks between two tapped points, turns, aims at the dummy, fires eight times a
// second and reloads, the camera following; shots that leave the level are ended there, as the
// projectile system ends them.
void BM_SurvivorRoadFrame(benchmark::State& state) {
    Battle battle({}, false);
    if (!started(state, battle))
        return;
    G::scenes()->setScene(headless::findDevScene("road")->make());
    battle.runtime().advanceFrame(16);
    ActorServices::weapons()->getWeapon(TemplateType::of<Rifle>())->equip();
    int frame = 0;
    auto iteration = [&]() {
        if (frame++ % 90 == 0) {
            float x = 0;
            float y = 0;
            const bool left = (frame / 90) % 2 == 0;
            G::camera()->worldToScreen().apply(left ? 380 : 560, 420, x, y);
            battle.runtime().pointerDown(x, y);
            battle.runtime().pointerUp(x, y);
        }
        battle.runtime().advanceFrame(16);
        for (Entity* e = ActorServices::engine()->entityList.head; e;) {
            Entity* next = e->next;
            const platform::PhysicsBody* body =
                e->has<ProjectileCom>() ? e->get<BodyCom>()->instance : nullptr;
            if (body && !ActorConstants::LEVEL_BOUNDS.contains(static_cast<float>(body->x()),
                                                               static_cast<float>(body->y())))
                e->destroy();
            e = next;
        }
    };
    measureWarm(state, 2000, iteration);
}
BENCHMARK(BM_SurvivorRoadFrame);
// A battle frame of the heads-up display and its feed, in the headless harness's development scene
// "hud" (the survivor under the display, in the first wave): the survivor's health, its rounds and the
// coins change every frame, so the feed writes them and the display's texts change; a power-up comes or
// goes every 1.2 s, with its badge's slides (each slide-out ends before the next one starts); the hearts
// are drawn from the model.
void BM_HudFrame(benchmark::State& state) {
    Battle battle;
    if (!started(state, battle))
        return;
    const headless::DevScene* hud = headless::findDevScene("hud");
    G::scenes()->setScene(hud->make());
    auto advance = [&]() {
        G::tweener()->advance(0.016);
        battle.engine().update(16);
        battle.engine().buildDrawList();
    };
    advance();
    Entity* survivor = nullptr;
    for (Entity* entity = ActorServices::engine()->entityList.head; entity; entity = entity->next) {
        if (entity->has<PlayerCom>())
            survivor = entity;
    }
    if (!survivor || !survivor->has<SpeedPowerupCom>()) {
        state.SkipWithError("the development scene has no survivor with a power-up");
        return;
    }
    SpeedPowerupCom* speed = survivor->get<SpeedPowerupCom>();
    HealthCom& health = *survivor->get<HealthCom>();
    AmmoCom& ammo = *survivor->get<AmmoCom>();
    ProfileData& profile = *G::save()->profile();
    int n = 0;
    auto frame = [&]() {
        ++n;
        health.current = 1 + n % 2;
        ammo.remaining = n % 9;
        profile.setMoney(1000 + n % 2);
        if (n % 75 == 0) {
            if (survivor->has<SpeedPowerupCom>())
                survivor->remove<SpeedPowerupCom>();
            else
                survivor->add(speed);
        }
        advance();
    };
    measureWarm(state, 600, frame);
}
BENCHMARK(BM_HudFrame);

// ---------------------------------------------------------------------------------------------------------
// The battle at its heaviest: the battle's own actor space (all 28 systems, the floor and the pickup spawner)
// in the tests' actor-engine fixture on the virtual clock, with the battle's message buffer and heads-up
// model, in wave 20. The wave director buys wave 20 as the battle's does (its draws, its table, its places
// beyond the level's edges, at least its worth of 100); every one of those enemies that dies is replaced by
// one of its kind, placed as the director places them, so that the mix stays wave 20's. The survivor stands
// at the centre with the rifle (it cannot die), fires at what comes, is bitten and blown up; the spores
// release zombies; stray shots across the level, gibs and splats are added when fewer than the scene's
// numbers are left. The body pool (150) cannot hold 100 enemies, 40 shots and 10 gibs with anything
// besides: the shots fill what the enemies and gibs leave but a few spare bodies, so that the frame's own
// shots, releases and gibs can still be made (pickups rarely find a body).
//
// A frame: the virtual clock and the tweens move on, then the actor space (every system, then the physics
// step) and one message of the buffer, as the battle runs them; without the draw list (/0) or with it (/1).
// Keeping the numbers happens between frames, outside the timed part. Counters: physics_share of the frame
// (the step timed inside the space's own hook), the average numbers in the world at a frame's start,
// kills and the survivor's damage per 1000 frames, the messages left waiting in the battle's queue at the
// end and those handed out between frames to keep it steady (MESSAGES_KEPT), and heap allocations per
// frame.
namespace heaviest {

constexpr int PROJECTILES = 40;
constexpr int DECALS = 30;
constexpr int GIBS = 10;
// Messages left waiting in the battle's queue at a frame's start. The battle hands out one message a frame,
// while this crowd about a survivor that cannot die sends about one and a half (bites, blasts, hits); a
// real survivor would be dead. Between frames, outside the timed part, the queue is worked down to this
// many, so that it stays steady and every frame still hands out its one message from a long queue.
constexpr std::size_t MESSAGES_KEPT = 64;
// Bodies left free at a frame's start for what the frame itself makes: the survivor's shots, the spores'
// releases, the gibs of its deaths, a pickup.
constexpr std::size_t SPARE_BODIES = 4;
constexpr int FRAME_MS = 16;
// Frames before the measured ones (160 s of the battle): the pools, the bodies, the tween slots, the splats
// and gibs reach their steady numbers. The kills come in bursts (a blast, a row of enemies on one shot's
// line), so the highest numbers of splats, gibs and tweens at once take a while to be reached; the measured
// frames are a fixed number, so that every run measures the same stretch of the battle.
constexpr int WARM_FRAMES = 10000;

using Clock = std::chrono::steady_clock;

// The battle's actor space with its physics step timed.
class TimedActorSpace final : public ActorSpace {
public:
    using ActorSpace::ActorSpace;
    Clock::duration physics{};

protected:
    void onUpdate(double deltaTime) override {
        const Clock::time_point start = Clock::now();
        ActorSpace::onUpdate(deltaTime);
        physics += Clock::now() - start;
    }
};

// The seven kinds told apart by what the director's enemies are made with: their health and body radius.
struct Kind {
    TemplateType type;
    int health;
    double radius;
};
const std::array<Kind, 7>& KINDS() {
    static const std::array<Kind, 7> kinds = {{
        {TemplateType::of<Zombie>(), 24, 8},
        {TemplateType::of<ArmouredZombie>(), 50, 8},
        {TemplateType::of<Brute>(), 50, 12},
        {TemplateType::of<ArmouredBrute>(), 100, 12},
        {TemplateType::of<FatMartha>(), 30, 12},
        {TemplateType::of<ArmouredFatMartha>(), 60, 12},
        {TemplateType::of<Spore>(), 100, 8},
    }};
    return kinds;
}

// One enemy of the wave: its entity (and which use of it) and its kind.
struct Enlisted {
    Entity* entity;
    unsigned use;
    TemplateType kind;
    bool alive() const { return entity->useCount == use && entity->has<EnemyCom>(); }
};

// What is in the world, by kind.
struct Census {
    int enemies = 0;
    int projectiles = 0;
    int gibs = 0;
    int decals = 0;
    int pickups = 0;
    std::size_t freeBodies = 0;

    static Census take() {
        Census c;
        for (const Entity* e = ActorServices::engine()->entityList.head; e; e = e->next) {
            const DisplayCom* display = e->get<DisplayCom>();
            if (e->has<EnemyCom>())
                ++c.enemies;
            else if (e->has<ProjectileCom>())
                ++c.projectiles;
            else if (e->has<CollectableCom>())
                ++c.pickups;
            else if (e->has<BodyCom>() && !e->has<PlayerCom>())
                ++c.gibs;
            else if (display && display->z == ActorConstants::LAYER_DECALS)
                ++c.decals;
        }
        for (std::size_t i = 0; i < BodyPool::size(); ++i)
            c.freeBodies += BodyPool::bodyAt(i)->isInWorld() ? 0 : 1;
        return c;
    }
};

class HeaviestWave {
public:
    HeaviestWave() {
        _waves.init();
        _waves.data().currentWave = _waves.data().endWave - 1;
        GTestAccess::setBattleWaves(&_waves);
        _battle.startBattleSpaceAs<TimedActorSpace>();
        _survivor = _battle.addPlayer(480, 320, TemplateType::of<Rifle>());
        HealthCom::init(_survivor->get<HealthCom>(), 1 << 30);  // healing fills it up to its maximum
        _waves.nextWave();
        buyTheWave();
        _now = _battle.world().now();
        _shot.name = ActorConstants::PROJECTILE_TYPE_BULLET;
        _shot.force = 500;
        _shot.damage = 2;
        keepTheNumbers();
    }

    TimedActorSpace& space() { return static_cast<TimedActorSpace&>(_battle.space()); }
    int survivorHealth() const { return _survivor->get<HealthCom>()->current; }
    const Census& atStart() const { return _census; }
    int enemiesOfTheWave() const { return static_cast<int>(_wave.size()); }

    // One frame of the battle.
    void frame(bool draw) {
        _now += FRAME_MS;
        GTestAccess::setTimer(_now);
        _battle.world().tweener().advance(FRAME_MS * 0.001);
        platform::Engine2D& engine = _battle.world().engine();
        engine.update(FRAME_MS);  // the actor space and one message (the fixture's frame listener)
        if (draw)
            engine.buildDrawList();
    }

    // Messages handed out between frames to keep the queue steady.
    long drained() const { return _drained; }

    // Puts back what the last frame took away; the census is of the world the next frame starts with.
    void keepTheNumbers() {
        MessageBuffer& messages = *BattleServices::messages();
        for (; messages.size() > MESSAGES_KEPT; ++_drained)
            messages.update();
        for (Enlisted& enemy : _wave) {
            if (enemy.alive())
                continue;
            if (Entity* next = ActorServices::factories()->createEnemy(enemy.kind, 0, 0)) {
                place(*next, enemy.kind);
                enemy = Enlisted{next, next->useCount, enemy.kind};
            }
        }
        _census = Census::take();
        Factories& factories = _battle.factories();
        const platform::PhysicsBody& at = *_wave.front().entity->get<BodyCom>()->instance;
        for (; _census.gibs < GIBS && _census.freeBodies > SPARE_BODIES; ++_census.gibs, --_census.freeBodies)
            factories.createEffect(TemplateType::of<RandomGibEffect>(), at.x(), at.y(), 0, 0);
        for (; _census.decals < DECALS; ++_census.decals)
            factories.createDecal(TemplateType::of<BloodSplat>(), at.x(), at.y(), 1, 0);
        for (; _census.projectiles < PROJECTILES && _census.freeBodies > SPARE_BODIES;
             ++_census.projectiles, --_census.freeBodies)
            factories.createProjectile(TemplateType::of<Bullet>(), strayShot());
    }

private:
    // The director's pulses, one after another without frames between them, until it has bought the
    // wave's worth; then each of its enemies is enlisted with its kind.
    void buyTheWave() {
        constexpr double PULSE_STEP = 0.5;  // below every pulse interval
        const int worth = _waves.data().calculateWorth();
        for (int steps = 0; Census::take().enemies < worth && steps < 1000; ++steps)
            _waves.update(PULSE_STEP);
        _wave.reserve(static_cast<std::size_t>(worth) * 2);
        for (Entity* e = ActorServices::engine()->entityList.head; e; e = e->next) {
            const HealthCom* health = e->get<HealthCom>();
            const BodyCom* body = e->get<BodyCom>();
            if (!e->has<EnemyCom>() || !health || !body)
                continue;

            for (const Kind& kind : KINDS())
                if (kind.health == health->max && kind.radius == body->instance->radius())
                    _wave.push_back(Enlisted{e, e->useCount, kind.type});
        }
    }

    // Where the director puts a new enemy: beyond the left or right edge at any height, a spore inside
    // the level away from its walls.
    static void place(Entity& enemy, TemplateType kind) {
        double x = Random::next() < 0.5 ? -64 : ActorConstants::LEVEL_BOUNDS.width + 64;
        double y = Random::randomMinMax(-64, ActorConstants::LEVEL_BOUNDS.height + 64);
        if (kind == TemplateType::of<Spore>()) {
            x = Random::randomMinMax(128, ActorConstants::LEVEL_BOUNDS.width - 128);
            y = Random::randomMinMax(128, ActorConstants::LEVEL_BOUNDS.height - 128);
        }
        enemy.get<BodyCom>()->instance->setPosition(x, y);
    }

    // A shot across the level: from a point of an ellipse just inside the level's edge towards the point
    // a quarter of a turn further on, so that it crosses the crowd's edge rather than its middle; every
    // tenth one critical.
    const ProjectileData& strayShot() {
        constexpr double GOLDEN_ANGLE = 2.399963229728653;
        constexpr double QUARTER = 1.5707963267948966;
        ++_shots;
        const double from = static_cast<double>(_shots) * GOLDEN_ANGLE;
        _shot.x = 480 + 440 * std::cos(from);
        _shot.y = 320 + 290 * std::sin(from);
        const double dx = 480 + 440 * std::cos(from + QUARTER) - _shot.x;
        const double dy = 320 + 290 * std::sin(from + QUARTER) - _shot.y;
        const double length = std::hypot(dx, dy);
        _shot.direction = Point2D(dx / length, dy / length);
        _shot.isCritical = _shots % 10 == 0;
        return _shot;
    }

    WaveManager _waves{WaveData::battleSettings()};  // outlives the actor space, as the battle's does
    // The random table's start: a wave 20 whose pulses may spend enough for spores and armoured exploders.
    ActorEngineFixture _battle{/*seed*/ 1};
    Entity* _survivor = nullptr;
    std::vector<Enlisted> _wave;
    Census _census;
    ProjectileData _shot;
    int _now = 0;
    long _shots = 0;
    long _drained = 0;
};

}  // namespace heaviest

void BM_HeaviestWaveFrame(benchmark::State& state) {
    using namespace heaviest;
    const bool draw = state.range(0) != 0;
    HeaviestWave wave;
    for (int i = 0; i < WARM_FRAMES; ++i) {
        wave.frame(draw);
        wave.keepTheNumbers();
    }
    const int killsBefore = BattleServices::kills;
    const int healthBefore = wave.survivorHealth();
    const long drainedBefore = wave.drained();
    double enemies = 0, projectiles = 0, gibs = 0, decals = 0, pickups = 0;
    Clock::duration frames{};
    wave.space().physics = {};
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        const Census& c = wave.atStart();
        enemies += c.enemies;
        projectiles += c.projectiles;
        gibs += c.gibs;
        decals += c.decals;
        pickups += c.pickups;
        const Clock::time_point start = Clock::now();
        wave.frame(draw);
        frames += Clock::now() - start;
        state.PauseTiming();
        wave.keepTheNumbers();
        state.ResumeTiming();
    }
    allocations.report();
    if (!PlayerDamagedSystem::isAlive)
        state.SkipWithError("the survivor died: the frames measured a battle that had stopped");
    const double n = static_cast<double>(state.iterations());
    state.counters["physics_share"] = frames.count() ? static_cast<double>(wave.space().physics.count()) /
                                                           static_cast<double>(frames.count())
                                                     : 0;
    state.counters["wave"] = wave.enemiesOfTheWave();
    state.counters["enemies"] = enemies / n;
    state.counters["projectiles"] = projectiles / n;
    state.counters["gibs"] = gibs / n;
    state.counters["decals"] = decals / n;
    state.counters["pickups"] = pickups / n;
    state.counters["kills_per_1000_frames"] = 1000.0 * (BattleServices::kills - killsBefore) / n;
    // Messages still waiting in the battle's queue (one is handled a frame), and those handed out between
    // frames to keep it at that.
    state.counters["messages_waiting"] = static_cast<double>(BattleServices::messages()->size());
    state.counters["messages_between_frames"] = static_cast<double>(wave.drained() - drainedBefore) / n;
    state.counters["survivor_damage_per_1000_frames"] = 1000.0 * (healthBefore - wave.survivorHealth()) / n;
}
BENCHMARK(BM_HeaviestWaveFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------------------
// A whole battle as the headless harness's automatic player plays it: the real game from its main menu
// (start-up is bench_startup's) through every wave and shop to the lost panel and the bot's Quit, on the
// virtual clock at 16 ms a frame, without painting. Reported: game seconds per real second, the frame
// time distribution (the game's frame alone, the bot's reading and tapping apart: bot_share), the waves
// reached and the frames played. One battle per iteration; the argument is the seed.
void BM_BotBattle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int seed = static_cast<int>(state.range(0));
    constexpr int MAX_FRAMES = 400000;
    std::vector<double> frameUs;
    frameUs.reserve(MAX_FRAMES);
    double gameSeconds = 0;
    double realSeconds = 0;
    double botSeconds = 0;
    int wave = 0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string home = bench::freshHome();
        auto run =
            std::make_unique<headless::HeadlessRun>(headless::RunSettings{960, 640, seed, bench::dataFolder()});
        run->until([] { return headless::readBattle().screen == headless::Screen::Menu; });
        headless::Bot bot(*run, seed, 1);
        std::ostringstream lines;
        const int startMs = run->runtime().getTimer();
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < MAX_FRAMES && !bot.finished(); ++frame) {
            const Clock::time_point before = Clock::now();
            bot.act(lines);
            const Clock::time_point acted = Clock::now();
            run->frames(1);
            const Clock::time_point after = Clock::now();
            botSeconds += std::chrono::duration<double>(acted - before).count();
            frameUs.push_back(std::chrono::duration<double, std::micro>(after - acted).count());
        }
        realSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += (run->runtime().getTimer() - startMs) / 1000.0;

        state.PauseTiming();
        finished = finished && bot.finished();
        const std::string line = lines.str();
        const std::size_t at = line.find(" wave ");
        wave = at == std::string::npos ? 0 : std::stoi(line.substr(at + 6));
        run.reset();
        std::filesystem::remove_all(home);
        state.ResumeTiming();
    }
    if (!finished)
        state.SkipWithError("the battle did not end within the frames");
    std::sort(frameUs.begin(), frameUs.end());
    auto percentile = [&](double p) {
        return frameUs.empty() ? 0 : frameUs[static_cast<std::size_t>(p * static_cast<double>(frameUs.size() - 1))];
    };
    state.counters["game_s_per_real_s"] = realSeconds > 0 ? gameSeconds / realSeconds : 0;
    state.counters["frame_p50_us"] = percentile(0.5);
    state.counters["frame_p99_us"] = percentile(0.99);
    state.counters["frame_max_us"] = frameUs.empty() ? 0 : frameUs.back();
    state.counters["bot_share"] = realSeconds > 0 ? botSeconds / realSeconds : 0;
    state.counters["waves"] = wave;
    state.counters["frames"] = static_cast<double>(frameUs.size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotBattle)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
