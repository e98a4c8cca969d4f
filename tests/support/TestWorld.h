#pragma once
// The game's services for a test of one screen or one battle system, without the application: each part
// is made the first time the test asks for it and installed into G (through GTestAccess) as start-up
// would, so a test builds only what it uses; everything else in G stays empty. The destructor resets
// every registry before the parts go.
//
//     TestWorld world(1024, 768);           // a 1024 by 768 window: the screen letterboxes 480 by 320
//     world.startUp();                      // every part start-up provides, before the first scene
//     world.scenes().setScene(std::make_shared<CharacterScene>());
//     world.advanceFrames(2);               // 16 ms frames on the virtual clock
//     world.tapNode(*world.find("ButtonDone"));
//
// The parts:
//   engine()        G::renderer, G::stage, G::screen, G::camera, G::screenZoom: an initialised 2D engine
//                   without a window (it builds its draw lists, nothing is drawn), the stage at the
//                   window's size, the game camera (mask 4) and the screen camera (mask 1, through the
//                   letterboxing viewport), both at (240, 160) and joined in start-up's order;
//   tweener(), nodeTweens()  G::tweener, G::nodeTweens;
//   sound()         G::sound: the real sound manager on SDL's silent driver;
//   assets()        G::assets: the baked assets (BakedAssets, loaded once per test program); with sound()
//                   as well, every sound is registered and the tracks join the "tracks" group;
//   pool()          G::pool: the object pool, primed like start-up (the body pool too);
//   store(), save() G::save: a SaveGameRepository over an in-memory store, read and with profile 0
//                   selected, as start-up leaves it;
//   scenes()        G::scenes: the scene manager under a "Scenes" node, fed by the engine's updates.
// G::runtime stays empty: nothing after start-up reads it; G::getTimer() follows the virtual clock.
//
// The virtual clock: advanceFrame(ms) runs one frame as the runtime does: the clock (G::getTimer()) moves
// on, then the tweens, then the engine raises its update signal and builds its draw lists (per-draw hooks
// such as frame animations run).
#include <memory>
#include <string_view>

namespace platform {
class Camera;
class Engine2D;
class LetterboxViewport;
class SceneNode;
class SceneNodeTweens;
class SoundManager;
class Stage;
class Tweener;
}  // namespace platform

class MemorySaveStore;
class ObjectPool;
class SaveGameRepository;
class SceneManager;
class ZipAssetLoader;

class TestWorld {
public:
    static constexpr int FRAME_MS = 16;

    // The window's size in pixels; seed places the random table's cursor (as the headless runner's --seed).
    explicit TestWorld(int width = 960, int height = 640, int seed = 0);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::Engine2D& engine();
    platform::Stage& stage();
    platform::Camera& gameCamera();
    platform::Camera& screenCamera();
    platform::LetterboxViewport& screen();
    platform::Tweener& tweener();
    platform::SceneNodeTweens& nodeTweens();
    platform::SoundManager& sound();
    ZipAssetLoader& assets();
    ObjectPool& pool();
    MemorySaveStore& store();
    SaveGameRepository& save();
    SceneManager& scenes();
    // Every part above.
    void startUp();

    // --- the virtual clock ---
    void advanceFrame(int ms = FRAME_MS);
    void advanceFrames(int count, int ms = FRAME_MS);
    // Frames of frameMs until `ms` have passed (the last one may be shorter).
    void advanceTime(int ms, int frameMs = FRAME_MS);
    // Milliseconds advanced so far: G::getTimer() while no runtime is installed.
    int now() const { return _now; }

    // --- the scene graph ---
    // The first node of that name in the engine's graph, depth first, or nullptr.
    platform::SceneNode* find(std::string_view name);
    // A pointer down and up at a world point of the screen camera, through the engine's tap routing.
    void tapWorld(float x, float y);
    void tapNode(const platform::SceneNode& node);

private:
    void registerSounds();

    struct Parts;
    std::unique_ptr<Parts> _parts;
    int _width;
    int _height;
    int _now = 0;
    bool _soundsRegistered = false;
};
