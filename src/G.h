#pragma once
// The global registry: how every part of the game reaches the engine, the cameras, the screen edges,
// the sound manager, the assets, the object pool, the save record and the application's scenes.
// Start-up (Main) fills it once; the fields are read through the accessors and nothing else in the game
// writes them. Before start-up every accessor gives nothing (nullptr, or 0 for screenZoom). Tests install
// and clear the fields through GTestAccess (tests/support), the one seam into every static registry.
class ObjectPool;
class SaveGameRepository;
class SceneManager;
class ZipAssetLoader;

namespace platform {
class Camera;
class Engine2D;
class LetterboxViewport;
class Runtime;
class SceneNodeTweens;
class SoundManager;
class Stage;
class Tweener;
}  // namespace platform

class G {
public:
    static platform::Engine2D* renderer() { return _renderer; }
    static platform::Camera* camera() { return _camera; }
    static platform::LetterboxViewport* screen() { return _screen; }
    static platform::Stage* stage() { return _stage; }
    static platform::SoundManager* sound() { return _sound; }
    static ZipAssetLoader* assets() { return _assets; }
    static ObjectPool* pool() { return _pool; }
    static SaveGameRepository* save() { return _save; }
    static SceneManager* scenes() { return _scenes; }
    static double screenZoom() { return _screenZoom; }

    // The tweening library and its scene-node properties, and the runtime (its clock and timers).
    static platform::Tweener* tweener() { return _tweener; }
    static platform::SceneNodeTweens* nodeTweens() { return _nodeTweens; }
    static platform::Runtime* runtime() { return _runtime; }
    // The runtime's millisecond clock (milliseconds since it started, on the one clock), which the
    // battle's throttles read; without a runtime (tests) the clock the test seam sets, 0 at first.
    static int getTimer();

    // True at start, never saved; the pause overlay flips it.
    static inline bool isMusicAllowed = true;

private:
    friend class Main;
    friend class GTestAccess;

    // Every field back to nothing, as before start-up (isMusicAllowed aside): the application's end.
    static void clear();

    static inline platform::Engine2D* _renderer = nullptr;
    static inline platform::Camera* _camera = nullptr;
    static inline platform::LetterboxViewport* _screen = nullptr;
    static inline platform::Stage* _stage = nullptr;
    static inline platform::SoundManager* _sound = nullptr;
    static inline ZipAssetLoader* _assets = nullptr;
    static inline ObjectPool* _pool = nullptr;
    static inline SaveGameRepository* _save = nullptr;
    static inline SceneManager* _scenes = nullptr;
    static inline double _screenZoom = 0;
    static inline platform::Tweener* _tweener = nullptr;
    static inline platform::SceneNodeTweens* _nodeTweens = nullptr;
    static inline platform::Runtime* _runtime = nullptr;
    static inline int _timer = 0;
};
