#pragma once
// The application: sets up the window and the 2D engine, builds the two cameras, fills G, primes the
// pools, shows the loading label while the assets load, reads the save record and, two seconds after
// the last asset is loaded, shows the main menu.
//
// The save record is also pushed when the program is closed or sent to the background during a battle.
//
// Start-up runs on the runtime's clock: the engine is initialised by a 500 ms runtime timer, and the
// main menu follows 2 s after loading on a timer of the tweening library.
#include <memory>
#include <string>

#include "platform/runtime/EventSignal.h"

class ObjectPool;
class SaveGameRepository;
class SceneManager;
class ZipAssetLoader;
class Loading;
class ISaveStore;

namespace platform {
class Camera;
class LetterboxViewport;
class Runtime;
class SceneNodeTweens;
class SoundManager;
class Tweener;
}  // namespace platform

class Main {
public:
    static constexpr int RENDERER_INIT_DELAY_MS = 500;
    static constexpr double MAIN_MENU_DELAY_SECONDS = 2;

    // Starts at once: the runtime's stage is there from the beginning.
    explicit Main(platform::Runtime& runtime);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    platform::Camera* screenCamera() const { return _screenCamera; }
    const Loading* loading() const { return _loading.get(); }
    bool isLoadingFinished() const { return _loadingFinished; }

private:
    void onAddedToStage();
    void onRendererInit();
    void loadingFinished();
    void onStageResize();
    // Pushes the save record when a battle is going on (its coins live in memory until then).
    void saveBattleInProgress();

    platform::Runtime& _runtime;
    // Owned here, reached through G.
    std::unique_ptr<platform::Tweener> _tweener;
    std::unique_ptr<platform::SceneNodeTweens> _nodeTweens;
    std::unique_ptr<platform::SoundManager> _sound;
    std::unique_ptr<ZipAssetLoader> _assets;
    std::unique_ptr<ObjectPool> _pool;
    std::unique_ptr<ISaveStore> _store;
    std::unique_ptr<SaveGameRepository> _save;
    std::unique_ptr<SceneManager> _scenes;
    std::shared_ptr<platform::LetterboxViewport> _viewport;
    std::unique_ptr<Loading> _loading;

    platform::Camera* _screenCamera = nullptr;
    platform::Camera* _gameCamera = nullptr;
    platform::ListenerId _frameHook = 0;
    // False while the application is deactivated: the tweens and their timers stand still with the
    // engine's updates.
    bool _active = true;
    platform::ListenerId _initListener = 0;
    platform::ListenerId _resizeListener = 0;
    platform::ListenerId _activateListener = 0;
    platform::ListenerId _deactivateListener = 0;
    platform::ListenerId _initTimer = 0;
    bool _loadingFinished = false;
};
