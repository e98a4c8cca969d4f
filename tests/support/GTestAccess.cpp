#include "support/GTestAccess.h"

#include "G.h"
#include "app/BodyPool.h"
#include "app/PoolPrimerList.h"
#include "framework/math/Random.h"

void GTestAccess::setRenderer(platform::Engine2D* renderer) {
    G::_renderer = renderer;
}
void GTestAccess::setCamera(platform::Camera* camera) {
    G::_camera = camera;
}
void GTestAccess::setScreen(platform::LetterboxViewport* screen) {
    G::_screen = screen;
}
void GTestAccess::setStage(platform::Stage* stage) {
    G::_stage = stage;
}
void GTestAccess::setSound(platform::SoundManager* sound) {
    G::_sound = sound;
}
void GTestAccess::setAssets(ZipAssetLoader* assets) {
    G::_assets = assets;
}
void GTestAccess::setPool(ObjectPool* pool) {
    G::_pool = pool;
}
void GTestAccess::setSave(SaveGameRepository* save) {
    G::_save = save;
}
void GTestAccess::setScenes(SceneManager* scenes) {
    G::_scenes = scenes;
}
void GTestAccess::setScreenZoom(double zoom) {
    G::_screenZoom = zoom;
}
void GTestAccess::setTweener(platform::Tweener* tweener) {
    G::_tweener = tweener;
}
void GTestAccess::setNodeTweens(platform::SceneNodeTweens* nodeTweens) {
    G::_nodeTweens = nodeTweens;
}
void GTestAccess::setRuntime(platform::Runtime* runtime) {
    G::_runtime = runtime;
}

void GTestAccess::primePools(ObjectPool& pool) {
    PoolPrimerList::prime(pool);
}

void GTestAccess::placeRandomCursor(double runtimeRandom) {
    Random::initialise(runtimeRandom);
}

void GTestAccess::resetAll() {
    // G
    G::clear();
    G::isMusicAllowed = true;

    // Start-up's pools and the random table.
    BodyPool::initPool(0);
    Random::setCursor(0);
}
