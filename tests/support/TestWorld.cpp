/*
 * Builds the game's services for a test piece by piece. An accessor makes its part on the first
 * call, installs it in G where G has a place for it, and returns the same object from then on.
 * Parts that need another part ask for it through its accessor, so a test may call them in any
 * order, or call startUp() for the full set. Time moves only through the advance methods, which
 * drive the clock, the tweens and the engine in that order. The destructor empties the registries
 * while most parts still exist.
 */
#include "support/TestWorld.h"

#include <algorithm>
#include <string>

#include "Constants.h"
#include "G.h"
#include "app/ZipAssetLoading.h"
#include "framework/math/Random.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/ObjectPool.h"
#include "framework/utility/SceneNodeHelper.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/runtime/Stage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/SceneNodeTweens.h"
#include "platform/tween/Tweener.h"
#include "support/BakedAssets.h"
#include "support/GTestAccess.h"
#include "support/MemorySaveStore.h"

// Declared in the order start-up makes them, so that they go in the reverse order.
struct TestWorld::Parts {
    std::unique_ptr<platform::Tweener> tweener;
    std::unique_ptr<platform::SceneNodeTweens> nodeTweens;
    std::unique_ptr<platform::SoundManager> sound;
    std::unique_ptr<platform::Engine2D> engine;
    std::unique_ptr<platform::Stage> stage;
    std::shared_ptr<platform::LetterboxViewport> viewport;
    // The two cameras belong to their scene nodes; these pointers only borrow them.
    platform::Camera* screenCamera = nullptr;
    platform::Camera* gameCamera = nullptr;
    std::unique_ptr<ObjectPool> pool;
    std::unique_ptr<MemorySaveStore> store;
    std::unique_ptr<SaveGameRepository> save;
    std::unique_ptr<SceneManager> scenes;
};

TestWorld::TestWorld(int width, int height, int seed)
    : _parts(std::make_unique<Parts>()), _width(width), _height(height) {
    // The remainder of a negative number is negative in C++, so SIZE is added and the remainder
    // taken again. A seed of -1 becomes SIZE - 1, and a seed of SIZE becomes 0.
    const int index = ((seed % Random::SIZE) + Random::SIZE) % Random::SIZE;
    // The division gives a value from 0 up to but not including 1, the form of a runtime random
    // number.
    GTestAccess::placeRandomCursor(static_cast<double>(index) / Random::SIZE);
}

TestWorld::~TestWorld() {
    // The scenes and their nodes go first, then nothing may act on the services any more.
    if (_parts->scenes && _parts->engine) {
        _parts->scenes->destroy(*_parts->engine);
    }
    if (_parts->tweener) {
        _parts->tweener->reset();
    }
    _parts->scenes.reset();
    // Members are destroyed only after this body ends, so the engine, the pool and the save still
    // exist while the registries let go of them.
    GTestAccess::resetAll();
}

platform::Engine2D& TestWorld::engine() {
    Parts& p = *_parts;
    // The stage, the viewport and both cameras are made together with the engine, so this one
    // check covers them all.
    if (p.engine) {
        return *p.engine;
    }
    p.engine = std::make_unique<platform::Engine2D>();
    p.stage = std::make_unique<platform::Stage>();
    p.stage->setFrameRate(Constants::FPS);
    p.stage->setSize(_width, _height);
    p.engine->init();

    // As start-up: the screen camera through the letterboxing viewport, the stage's size given to the
    // context, then the game camera with the screen's zoom, which joins the graph first.
    auto screenNode = platform::SceneNode::create("ScreenCamera");
    p.screenCamera = screenNode->addComponent<platform::Camera>(Constants::DEFAULT_CAM_MASK);
    p.viewport = std::make_shared<platform::LetterboxViewport>(
        p.engine->context(), static_cast<float>(Constants::WIDTH), static_cast<float>(Constants::HEIGHT));
    p.screenCamera->setViewport(p.viewport);
    screenNode->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);
    p.engine->context().resize(platform::Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)});

    auto gameNode = platform::SceneNode::create("GameCamera");
    p.gameCamera = gameNode->addComponent<platform::Camera>(Constants::GAME_CAM_MASK);
    // Copied after the viewport is set and the context resized, so that it takes in any zoom those
    // steps gave the screen camera. It is a one-time copy.
    p.gameCamera->zoom = p.screenCamera->zoom;
    gameNode->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);
    p.engine->root().addChild(gameNode);
    p.engine->root().addChild(screenNode);

    GTestAccess::setRenderer(p.engine.get());
    GTestAccess::setStage(p.stage.get());
    GTestAccess::setCamera(p.gameCamera);
    GTestAccess::setScreen(p.viewport.get());
    GTestAccess::setScreenZoom(p.screenCamera->zoom);
    return *p.engine;
}

platform::Stage& TestWorld::stage() {
    // Called for its effect: it makes the stage if nothing has asked for the engine yet.
    engine();
    return *_parts->stage;
}

platform::Camera& TestWorld::gameCamera() {
    engine();
    return *_parts->gameCamera;
}

platform::Camera& TestWorld::screenCamera() {
    engine();
    return *_parts->screenCamera;
}

platform::LetterboxViewport& TestWorld::screen() {
    engine();
    return *_parts->viewport;
}

platform::Tweener& TestWorld::tweener() {
    Parts& p = *_parts;
    if (!p.tweener) {
        p.tweener = std::make_unique<platform::Tweener>();
        GTestAccess::setTweener(p.tweener.get());
    }
    return *p.tweener;
}

platform::SceneNodeTweens& TestWorld::nodeTweens() {
    Parts& p = *_parts;
    if (!p.nodeTweens) {
        // Calling tweener() here makes the tweener first if needed. It is also declared earlier in
        // Parts, so it outlives the node tweens that use it.
        p.nodeTweens = std::make_unique<platform::SceneNodeTweens>(tweener());
        GTestAccess::setNodeTweens(p.nodeTweens.get());
    }
    return *p.nodeTweens;
}

platform::SoundManager& TestWorld::sound() {
    Parts& p = *_parts;
    if (!p.sound) {
        // Has to come before the sound manager is made, as SDL reads these variables when its
        // audio starts.
        BakedAssets::useSilentDrivers();
        p.sound = std::make_unique<platform::SoundManager>();
        GTestAccess::setSound(p.sound.get());
        registerSounds();
    }
    return *p.sound;
}

ZipAssetLoader& TestWorld::assets() {
    ZipAssetLoader& repository = BakedAssets::repository();
    // The repository outlives each world, but resetAll() empties G's pointer, so every new world
    // installs it again. If a test has put its own assets in G, those stay there, and the baked
    // repository is still what this returns.
    if (!G::assets()) {
        GTestAccess::setAssets(&repository);
        registerSounds();
    }
    return repository;
}

// Needs both the sound manager and the assets, so sound() and assets() each call it and whichever
// comes second does the work. With sound() first, G::assets() is still null and nothing happens
// until assets() runs. The flag keeps it to once per world.
void TestWorld::registerSounds() {
    if (!_soundsRegistered && _parts->sound && G::assets()) {
        _soundsRegistered = true;
        ZipAssetLoading::prepareSound();
    }
}

ObjectPool& TestWorld::pool() {
    Parts& p = *_parts;
    if (!p.pool) {
        p.pool = std::make_unique<ObjectPool>(1);
        // Installed before it is primed, so that code run by the priming can already reach it
        // through G::pool().
        GTestAccess::setPool(p.pool.get());
        GTestAccess::primePools(*p.pool);
    }
    return *p.pool;
}

// Not installed in G. A test can call this before save() to preset records or failures, and the
// repository then starts on them.
MemorySaveStore& TestWorld::store() {
    Parts& p = *_parts;
    if (!p.store) {
        p.store = std::make_unique<MemorySaveStore>();
    }
    return *p.store;
}

SaveGameRepository& TestWorld::save() {
    Parts& p = *_parts;
    if (!p.save) {
        p.save = std::make_unique<SaveGameRepository>(&store());
        // Set before init(), so that init() already runs with the mode off.
        p.save->freshStartMode = false;
        p.save->init();
        p.save->selectProfile(0);
        GTestAccess::setSave(p.save.get());
    }
    return *p.save;
}

SceneManager& TestWorld::scenes() {
    Parts& p = *_parts;
    if (!p.scenes) {
        auto scenesRoot = platform::SceneNode::create("Scenes");
        // The engine() call also makes p.engine if it is missing, and init() below dereferences
        // it.
        engine().root().addChild(scenesRoot);
        p.scenes = std::make_unique<SceneManager>(scenesRoot);
        p.scenes->init(*p.engine);
        GTestAccess::setScenes(p.scenes.get());
    }
    return *p.scenes;
}

void TestWorld::startUp() {
    tweener();
    nodeTweens();
    engine();
    // At this point there are no assets in G yet, so the sounds are registered by the assets()
    // call that follows.
    sound();
    assets();
    pool();
    save();
    scenes();
}

void TestWorld::advanceFrame(int ms) {
    _now += ms;
    // The clock moves first and the tweens next, so the engine's update sees this frame's time and
    // tweened values. Parts that were never requested are skipped, not made.
    GTestAccess::setTimer(_now);
    if (_parts->tweener) {
        // The tweener counts in seconds: 16 ms become 0.016.
        _parts->tweener->advance(static_cast<double>(ms) * 0.001);
    }
    if (platform::Engine2D* engine = _parts->engine.get(); engine && engine->autoUpdate()) {
        engine->update(ms);
        engine->buildDrawList();
    }
}

void TestWorld::advanceFrames(int count, int ms) {
    for (int i = 0; i < count; ++i) {
        advanceFrame(ms);
    }
}

// Splits the time into whole frames and a shorter last one: 50 ms in frames of 16 run as 16, 16,
// 16 and 2. frameMs has to be above 0, or the remaining time never shrinks.
void TestWorld::advanceTime(int ms, int frameMs) {
    while (ms > 0) {
        const int step = std::min(frameMs, ms);
        advanceFrame(step);
        ms -= step;
    }
}

platform::SceneNode* TestWorld::find(std::string_view name) {
    return SceneNodeHelper::findChild(&engine().root(), std::string(name));
}

void TestWorld::tapWorld(float x, float y) {
    float sx = 0;
    float sy = 0;
    // The point is mapped through the screen camera, not the game camera, so the letterboxing is
    // taken into account.
    screenCamera().worldToScreen().apply(x, y, sx, sy);
    platform::Engine2D& e = engine();
    // Down and up go out at the same spot with no frame between them; what a tap starts over time
    // needs an advance call afterwards.
    e.handlePointer(platform::PointerEvent{platform::PointerPhase::Down, sx, sy, true});
    e.handlePointer(platform::PointerEvent{platform::PointerPhase::Up, sx, sy, false});
}

// Aims at the node's own world position, not at a computed centre of its image.
void TestWorld::tapNode(const platform::SceneNode& node) {
    tapWorld(node.worldX(), node.worldY());
}
