#include "app/Main.h"

#include <algorithm>
#include <iostream>

#include "Constants.h"
#include "G.h"
#include "app/Loading.h"
#include "app/LocalSaveStore.h"
#include "app/PoolPrimerList.h"
#include "app/ZipAssetLoading.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/math/Random.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/sound/SoundManager.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/SceneNodeTweens.h"
#include "platform/tween/Tweener.h"

Main::Main(platform::Runtime& runtime) : _runtime(runtime) {
    // A file-size limit makes the save record's write fail, as a full disk does; the game plays on.
    platform::LocalStore::ignoreFileSizeSignal();
    // The tweening library runs on the runtime's clock, once a frame, except while the application is
    // deactivated: like the engine's updates, its tweens and timers then stand still, so that no timer of
    // the battle (a wave's end, the lost panel, a Fight) goes off unseen in the background.
    _tweener = std::make_unique<platform::Tweener>();
    _nodeTweens = std::make_unique<platform::SceneNodeTweens>(*_tweener);
    _frameHook = _runtime.addFrameHook([this](double seconds) {
        if (_active)
            _tweener->advance(seconds);
    });
    G::_tweener = _tweener.get();
    G::_nodeTweens = _nodeTweens.get();
    G::_runtime = &_runtime;
    // The random table starts where the runtime's one random number says.
    Random::initialise(_runtime.startupRandom());
    onAddedToStage();
}

Main::~Main() {
    // The program is closing: the coins of a battle still going are kept.
    saveBattleInProgress();
    _runtime.removeFrameHook(_frameHook);
    if (_initTimer) {
        _runtime.clearTimeout(_initTimer);
    }
    _runtime.onActivate().remove(_activateListener);
    _runtime.onDeactivate().remove(_deactivateListener);
    _runtime.stage().onResize().remove(_resizeListener);
    _runtime.engine().onInitialised().remove(_initListener);
    if (_loading) {
        _loading->removeFromStage();
    }
    // The scenes and their nodes go before the services they use.
    if (_scenes) {
        _scenes->destroy(_runtime.engine());
    }
    _tweener->reset();
    _scenes.reset();
    G::clear();
}

void Main::onAddedToStage() {
    // Window: no scaling, top-left alignment and full screen come with the runtime's window.
    _runtime.stage().setFrameRate(Constants::FPS);
    _runtime.setTitle("Cinderhold");
    // The engine draws with bilinear filtering and no anti-aliasing, depth or stencil buffer.
    platform::Engine2D& engine = _runtime.engine();
    _initListener = engine.onInitialised().add([this]() { onRendererInit(); });
    _initTimer = _runtime.setTimeout(RENDERER_INIT_DELAY_MS, [this]() {
        _initTimer = 0;
        _runtime.engine().init();
    });
}

void Main::onRendererInit() {
    platform::Engine2D& engine = _runtime.engine();
    platform::Stage& stage = _runtime.stage();
    _sound = std::make_unique<platform::SoundManager>();

    _activateListener = _runtime.onActivate().add([this]() {
        _active = true;
        _runtime.engine().setAutoUpdate(true);
        _sound->resumeAll();
        _sound->group("tracks").resumeAll();
    });
    _deactivateListener = _runtime.onDeactivate().add([this]() {
        // In the background the program may be ended without a word: what the battle earned is kept.
        saveBattleInProgress();
        _active = false;
        _runtime.engine().setAutoUpdate(false);
        _sound->pauseAll();
        _sound->group("tracks").pauseAll();
    });

    _runtime.keepAwake(true);

    // The screen camera draws the interface through a letterboxing 480 by 320 viewport.
    auto screenNode = platform::SceneNode::create("ScreenCamera");
    _screenCamera = screenNode->addComponent<platform::Camera>(Constants::DEFAULT_CAM_MASK);
    _viewport = std::make_shared<platform::LetterboxViewport>(
        engine.context(), static_cast<float>(Constants::WIDTH), static_cast<float>(Constants::HEIGHT));
    _screenCamera->setViewport(_viewport);
    screenNode->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);

    _resizeListener = stage.onResize().add([this]() { onStageResize(); });
    onStageResize();

    // The game camera draws the battle's actors, first, under the interface.
    auto gameNode = platform::SceneNode::create("GameCamera");
    _gameCamera = gameNode->addComponent<platform::Camera>(Constants::GAME_CAM_MASK);
    _gameCamera->zoom = _screenCamera->zoom;
    gameNode->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);

    engine.root().addChild(gameNode);
    engine.root().addChild(screenNode);

    _assets = std::make_unique<ZipAssetLoader>();
    _pool = std::make_unique<ObjectPool>(1);
    _store = std::make_unique<LocalSaveStore>(Constants::SHARED_OBJECT_PATH);
    _save = std::make_unique<SaveGameRepository>(_store.get());

    G::_renderer = &engine;
    G::_camera = _gameCamera;
    G::_screen = _viewport.get();
    G::_stage = &stage;
    G::_sound = _sound.get();
    G::_assets = _assets.get();
    G::_pool = _pool.get();
    G::_save = _save.get();
    G::_screenZoom = _screenCamera->zoom;

    auto scenesRoot = platform::SceneNode::create("Scenes");
    engine.root().addChild(scenesRoot);
    _scenes = std::make_unique<SceneManager>(scenesRoot);
    G::_scenes = _scenes.get();

    PoolPrimerList::prime(*_pool);

    _loading = std::make_unique<Loading>();
    _loading->addToStage(stage);

    ZipAssetLoading::beginLoadingAssets(
        stage,
        [this]() {
            _loading->removeFromStage();
            _loading.reset();
            loadingFinished();
        },
        // A failed loading says so on the loading screen, for as long as the program runs.
        [this](const std::string& file) {
            if (_loading) {
                _loading->showFailure(file);
            }
        });
}

void Main::loadingFinished() {
    _loadingFinished = true;
    // A tween of no length: it completes at once and changes nothing.
    _tweener->delayedCall(0, nullptr);

    _save->freshStartMode = false;
    _save->init();
    _save->selectProfile(0);

    _scenes->init(_runtime.engine());

    _tweener->delayedCall(MAIN_MENU_DELAY_SECONDS,
                          [this]() { _scenes->setScene(std::make_shared<MainMenuScene>()); });
}

void Main::saveBattleInProgress() {
    const BattleContext* battle = BattleServices::battle;
    if (_save && battle && battle->isStarted()) {
        _save->push();
    }
}

void Main::onStageResize() {
    const platform::Stage& stage = _runtime.stage();
    _runtime.engine().context().resize(platform::Rect{0, 0, static_cast<float>(stage.stageWidth()),
                                                      static_cast<float>(stage.stageHeight())});
}
