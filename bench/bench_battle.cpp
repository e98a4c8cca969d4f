// The battle's actors on the real start-up's services (assets, pools, tweens): making and dropping
// projectiles through the template registry, enemy-like views with their rotation model and health bar,
// the seven enemy kinds and the effects, splats and gibs of their deaths, and a frame of the survivor's
// view. Each reports its heap allocations per iteration once warm.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "Constants.h"
#include "G.h"
#include "app/Main.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GHealthRenderer.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/PlayerFactory.h"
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
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Sprite.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/Tweener.h"

namespace {

// The game started headless up to its main menu, and an actor space without systems on a layer seen
// by the game camera: what the battle's templates need.
class Battle {
public:
    Battle() {
        char pattern[] = "/tmp/cinderhold-bench-XXXXXX";
        _home = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", _home.c_str(), 1);
        setenv("HOME", _home.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::RuntimeOptions options;
        options.headless = true;
        options.windowed = true;
        _runtime = std::make_unique<platform::Runtime>(options);
        _runtime->setDataFolder(
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string());
        _main = std::make_unique<Main>(*_runtime);
        for (int frames = 0; !(G::scenes() && G::scenes()->current()) && frames < 1000; ++frames)
            _runtime->advanceFrame(16);
        ready = G::scenes() && G::scenes()->current();
        if (!ready)
            return;
        _layer = platform::SceneNode::create("ActorLayer");
        _layer->cameraGroup = Constants::GAME_CAM_MASK;
        _runtime->engine().root().addChild(_layer);
        _space = std::make_unique<ActorSpace>(_layer, std::vector<ActorSpace::SystemEntry>{}, false);
        _space->init();
    }
    ~Battle() {
        _space.reset();
        _layer->removeFromParent();
        _main.reset();
        _runtime.reset();
        std::filesystem::remove_all(_home);
    }

    platform::Engine2D& engine() { return _runtime->engine(); }
    platform::SceneNode& layer() { return *_layer; }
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

}  // namespace
