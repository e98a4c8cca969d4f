#pragma once
// The runtime: the window, the one clock, the frame loop, runtime timers, application activation, the
// stage, the 2D engine, files beside the program and screenshots.
//
// One clock drives everything. In the game it is the real clock at the stage's frame rate (run()). In
// tests and headless runs it is a virtual clock (RuntimeOptions::headless): the caller advances it frame
// by frame with advanceFrame(ms), so waits cost no wall time and every run repeats exactly.
//
// A frame, in this order: window and pointer events are handled (stage resize, activation, the raw
// pointer signal and taps); the clock advances by the frame time; runtime timers that are due fire,
// earliest first; every frame hook runs with the frame time in seconds (the tween library hangs here);
// the engine raises its update signal with the frame time in whole milliseconds and draws; the text
// overlays are drawn; the picture is presented. Headless runs paint and present only the frames whose
// picture is captured (requestCapture), unless RuntimeOptions::paintEveryFrame is set.
//
// Activation: focus lost or the application sent to the background raise onDeactivate once; focus
// gained or the application brought back raise onActivate once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/EventSignal.h"
#include "platform/runtime/Stage.h"
#include "platform/scene/Engine2D.h"
#include "platform/texture/TextureData.h"

namespace platform {

struct RuntimeOptions {
    // Dummy video and audio drivers, software renderer and the virtual clock.
    bool headless = false;
    // Headless runs paint the software picture only for the frames whose picture is captured (the
    // scene is still updated and its draw list built every frame); set this to paint every frame.
    bool paintEveryFrame = false;
    // A window of width by height instead of full screen (development).
    bool windowed = false;
    int width = 960;
    int height = 640;
    std::string title = "Cinderhold";
};

class Runtime {
public:
    // Creates the window and the renderer (a GPU backend where there is one, else software).
    // Throws std::runtime_error when SDL cannot make them.
    explicit Runtime(const RuntimeOptions& options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Stage& stage() { return _stage; }
    Engine2D& engine() { return *_engine; }
    bool isHeadless() const { return _options.headless; }

    // --- time ---
    // Milliseconds since the runtime started, on the one clock.
    int getTimer() const { return _now; }
    // One-shot timer: calls back once, in the first frame at or after `milliseconds` from now.
    ListenerId setTimeout(int milliseconds, std::function<void()> callback);
    bool clearTimeout(ListenerId id);
    // Called once per frame, before the update signal, with the frame time in seconds.
    ListenerId addFrameHook(std::function<void(double)> hook);
    bool removeFrameHook(ListenerId id);

    // --- application ---
    EventSignal<>& onActivate() { return _onActivate; }
    EventSignal<>& onDeactivate() { return _onDeactivate; }
    bool isActive() const { return _active; }
    // Keeps the screen from sleeping while the program runs.
    void keepAwake(bool on);
    void setTitle(const std::string& title);
    // A random number in [0, 1) drawn once at start-up (headless runs set it).
    double startupRandom() const { return _startupRandom; }
    void setStartupRandom(double value) { _startupRandom = value; }

    // --- files ---
    // The folder files beside the program are read from: the executable's folder unless set.
    const std::string& dataFolder() const { return _dataFolder; }
    void setDataFolder(std::string folder);
    // The whole file at dataFolder()/relativePath. Throws std::runtime_error naming the file when it
    // cannot be read; a path that climbs out of the folder (".."), anything but a regular file (a named
    // pipe, a folder) and a file of more than maxBytes are refused the same way, without waiting or
    // reading on.
    std::vector<std::uint8_t> readFileBesideProgram(const std::string& relativePath, std::size_t maxBytes) const;
    // Decodes an encoded image (PNG) and reports it in the next frame, before the timers. An image
    // that cannot be decoded gets one log line and never reports.
    void decodeImage(std::vector<std::uint8_t> bytes, std::function<void(TextureDataPtr)> onDecoded);

    // --- loop ---
    // The real-clock loop at the stage's frame rate until quit() or the window closes.
    void run();
    void quit() { _quit = true; }
    // Set by quit(), by closing the window and by SIGINT or SIGTERM (taken in the frame after they came).
    bool quitRequested() const { return _quit; }
    // One frame of the given length on the virtual clock (real clock: the time is taken as given).
    void advanceFrame(int milliseconds = 16);
    // Frames of frameMs until `milliseconds` have passed (the last frame may be shorter).
    void advanceTime(int milliseconds, int frameMs = 16);

    // --- input and window, for headless runs and tests (window pixels) ---
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    void setWindowSize(int width, int height);
    // Raises the deactivate or activate event as the window would.
    void simulateFocus(bool focused);
    // Queues a quit request as closing the window or SIGINT or SIGTERM would; the next frame takes it.
    void simulateQuit();

    // --- screenshots ---
    // The picture of the next frame is read back before it is presented.
    void requestCapture() { _captureRequested = true; }
    // The last captured picture (nullptr before the first).
    const TextureDataPtr& lastCapture() const { return _capture; }

private:
    void pumpEvents();
    void handlePointer(PointerPhase phase, float windowX, float windowY);
    void syncStageSize();
    void setActive(bool active);
    void frame(int milliseconds);
    void drawAndPresent();

    struct Timer {
        ListenerId id;
        int due;
        std::function<void()> callback;
    };

    RuntimeOptions _options;
    void* _window = nullptr;    // SDL_Window*
    void* _renderer = nullptr;  // SDL_Renderer*
    Stage _stage;
    std::unique_ptr<Engine2D> _engine;
    int _now = 0;
    ListenerId _nextTimerId = 0;
    std::vector<Timer> _timers;
    std::vector<Timer> _dueScratch;
    EventSignal<double> _frameHooks;
    EventSignal<> _onActivate;
    EventSignal<> _onDeactivate;
    bool _active = true;
    bool _held = false;
    bool _touchDown = false;        // a finger drives the pointer
    std::int64_t _touchFinger = 0;  // which one
    bool _quit = false;
    bool _captureRequested = false;
    TextureDataPtr _capture;
    double _startupRandom = 0;
    std::string _dataFolder;
    std::vector<std::pair<std::vector<std::uint8_t>, std::function<void(TextureDataPtr)>>> _decodes;
};

}  // namespace platform
