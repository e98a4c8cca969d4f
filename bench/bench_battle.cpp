// The battle's actors on the real start-up's services (assets, pools, tweens): making and dropping
// projectiles through the template registry, enemy-like views with their rotation model and health bar,
// a frame of the survivor's view, and a frame of the heads-up display with its feed. Each reports its heap
// allocations per iteration once warm.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "Constants.h"
#include "DevScenes.h"
#include "G.h"
#include "app/Main.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GHealthRenderer.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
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

}  // namespace
