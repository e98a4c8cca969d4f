/*
 * Runs the game on SDL: it owns the window, the renderer, the 2D engine and the stage, and moves
 * them on one frame at a time. run(), advanceFrame() and advanceTime() all lead to frame(), which
 * takes input, moves the game clock _now, hands out decoded images, fires due timers, calls the
 * frame hooks and then updates and paints the engine. Timers count in _now and not in real time,
 * so stepped frames behave like live ones. Injected pointer input goes through SDL's event queue
 * and so takes the same path as real input.
 */
#include "platform/runtime/Runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <random>
#include <stdexcept>

#include "platform/texture/ImageDecoder.h"

namespace platform {

namespace {
SDL_Window* win(void* p) {
    return static_cast<SDL_Window*>(p);
}
SDL_Renderer* ren(void* p) {
    return static_cast<SDL_Renderer*>(p);
}
// One mask serves both the start and each shutdown below: SDL counts the users of a subsystem, so
// what is started here must be given back exactly once.
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;
}  // namespace

// The steps build on each other: hints, subsystems, window, renderer, engine, stage size. A
// failing step undoes the earlier ones by hand before it throws, because the destructor does not
// run for an object whose constructor threw.
Runtime::Runtime(const RuntimeOptions& options) : _options(options) {
    // SDL picks its video driver while the subsystem starts, so these hints must be set before
    // SDL_InitSubSystem.
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL would otherwise make mouse events out of touches and touches out of mouse events, and
    // one press would reach pumpEvents twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        throw std::runtime_error(std::string("The window system could not start: ") + SDL_GetError());
    }
    // No depth or stencil buffer, no multisampling.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // With high DPI allowed, the drawing area can have more pixels than the window has units. That
    // is why syncStageSize asks the renderer for its size and handlePointer scales its
    // coordinates.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless || options.windowed) {
        flags |= SDL_WINDOW_RESIZABLE;
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int windowWidth = std::max(1, options.width);
    int windowHeight = std::max(1, options.height);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        // Made at the desktop's size from the start: where no window manager enlarges a
        // full-screen window, the window and its drawing would otherwise disagree on its size.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            windowWidth = desktop.w;
            windowHeight = desktop.h;
        }
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowWidth, windowHeight, flags);
    if (_window == nullptr) {
        // The message is copied before the cleanup, since later SDL calls may overwrite it.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SUBSYSTEMS);
        throw std::runtime_error("The window could not be made: " + error);
    }
    // Headless runs go straight to the software renderer, which is also the fallback where no
    // accelerated one can be made.
    if (!options.headless) {
        _renderer =
            SDL_CreateRenderer(win(_window), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (_renderer == nullptr) {
        _renderer = SDL_CreateRenderer(win(_window), -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(win(_window));
        SDL_QuitSubSystem(SUBSYSTEMS);
        throw std::runtime_error("The renderer could not be made: " + error);
    }
    SDL_SetRenderDrawBlendMode(ren(_renderer), SDL_BLENDMODE_BLEND);
    // The engine draws through the renderer, so it is made after it and, in the destructor,
    // dropped before it.
    _engine = std::make_unique<Engine2D>(ren(_renderer));
    _stage.setFrameRate(60);
    syncStageSize();

    std::random_device device;
    // The number is meant to lie in [0, 1), but rounding in some library implementations can yield
    // exactly 1.0; that value becomes 0.
    _startupRandom = std::uniform_real_distribution<double>(0.0, 1.0)(device);
    if (_startupRandom >= 1.0) {
        _startupRandom = 0;
    }
    // SDL allocates this string and the caller frees it. When SDL has no path to give, _dataFolder
    // keeps its initial value.
    if (char* base = SDL_GetBasePath()) {
        _dataFolder = base;
        SDL_free(base);
    }
}

// Takes things down in reverse order of dependence. Overlay textures belong to the renderer, so
// they are released while it still exists; then the engine goes, then the renderer, then its
// window.
Runtime::~Runtime() {
    for (TextOverlay* overlay : _stage.overlays()) {
        overlay->releaseTexture();
    }
    _engine.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(ren(_renderer));
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(win(_window));
    }
    SDL_QuitSubSystem(SUBSYSTEMS);
}

// --- time ---

ListenerId Runtime::setTimeout(int milliseconds, std::function<void()> callback) {
    // The due time is counted from the game clock, and a negative delay counts as 0. With _now at
    // 1000 and frames of 16 ms, a delay of 40 is due at 1040 and fires in the frame that reaches
    // 1048. A timer set by another timer's callback waits for the next frame even with delay 0,
    // because this frame's due timers have already been collected.
    const ListenerId id = ++_nextTimerId;
    _timers.push_back(Timer{id, _now + std::max(0, milliseconds), std::move(callback)});
    return id;
}

// A timer waits in _timers or, once its frame has come, in _dueScratch, so both are searched.
// Returns false for an unknown id and for a timer that has already fired, including one that tries
// to cancel itself from its own callback.
bool Runtime::clearTimeout(ListenerId id) {
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
        if (it->id == id) {
            _timers.erase(it);
            return true;
        }
    }
    // Due in this frame but not yet fired: an earlier timer of the same frame cancels it.
    for (Timer& timer : _dueScratch) {
        if (timer.id == id && timer.callback) {
            // The entry is emptied and not erased, because frame() may be walking this list by
            // index right now.
            timer.callback = nullptr;
            return true;
        }
    }
    return false;
}

// The hook gets the frame's length in seconds and runs before the engine's update.
ListenerId Runtime::addFrameHook(std::function<void(double)> hook) {
    return _frameHooks.add(std::move(hook));
}

bool Runtime::removeFrameHook(ListenerId id) {
    return _frameHooks.remove(id);
}

// --- application ---

void Runtime::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Runtime::setTitle(const std::string& title) {
    SDL_SetWindowTitle(win(_window), title.c_str());
}

// SDL may report one change several times, for example as minimized and as focus lost, so a
// repeated state is dropped and listeners hear each change once. The new state is stored before
// the dispatch, so a listener that calls back in here meets the current value.
void Runtime::setActive(bool active) {
    if (active == _active) {
        return;
    }
    _active = active;
    if (active) {
        _onActivate.dispatch();
    } else {
        _onDeactivate.dispatch();
    }
}

void Runtime::simulateFocus(bool focused) {
    setActive(focused);
}

// --- files ---

void Runtime::setDataFolder(std::string folder) {
    _dataFolder = std::move(folder);
}

// Reads a whole file of at most maxBytes bytes from below the data folder; an empty file gives an
// empty list. Every failure throws std::runtime_error naming the file.
std::vector<std::uint8_t> Runtime::readFileBesideProgram(const std::string& relativePath,
                                                        std::size_t maxBytes) const {
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.front() == '\\') {
        throw std::runtime_error("File \"" + relativePath + "\" is not a path beside the program");
    }
    // Splits the path at both kinds of slash and compares whole parts, so "maps/../x" is refused
    // while "a..b/x" passes.
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        const std::size_t end = relativePath.find_first_of("/\\", start);
        const std::string part =
            relativePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            throw std::runtime_error("File \"" + relativePath + "\" leaves the program's folder");
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::string path = _dataFolder;
    // The folder may be set with or without its final slash. An empty folder leaves the path
    // relative to the working directory.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += relativePath;
    // Only a regular file is read: a named pipe would keep the game waiting for a writer for ever, and a
    // folder or a device holds no file the game ships. Opened without waiting, then checked on the opened
    // file itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        throw std::runtime_error("File " + path + " cannot be opened: " + std::strerror(errno));
    }
    // Closes the descriptor on every way out from here, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw std::runtime_error("File " + path + " cannot be examined: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw std::runtime_error("File " + path + " is not a regular file");
    }
    const auto tooLarge = [&] {
        return std::runtime_error("File " + path + " is larger than the " + std::to_string(maxBytes) +
                                  " bytes it may have");
    };
    // Checked before the buffer is made, so a file already too large costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        throw tooLarge();
    }
    // One byte more than the file holds shows where it ends; a file that grows while it is read is still
    // read no further than one byte past its bound.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    // A file of 100 bytes gets a buffer of 101: the first read usually fills 100, the next one
    // finds the end and returns 0, and the buffer never has to grow.
    std::size_t done = 0;
    for (;;) {
        // A full buffer means the file grew after its size was taken. With a bound of 1000 the 101
        // bytes become min(max(202, 4096), 1001) = 1001, and if those fill up too the file is over
        // its bound.
        if (done == bytes.size()) {
            if (done > maxBytes) {
                throw tooLarge();
            }
            bytes.resize(std::min<std::size_t>(std::max<std::size_t>(done * 2, 4096), maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the read before it delivered anything; the same read is tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("File " + path + " cannot be read: " + std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        throw tooLarge();
    }
    bytes.resize(done);
    return bytes;
}

// Just queues the request. frame() decodes it after handling events, so the callback never runs
// inside this call. If the image cannot be decoded, the error is printed and the callback is not
// called.
void Runtime::decodeImage(std::vector<std::uint8_t> bytes, std::function<void(TextureDataPtr)> onDecoded) {
    _decodes.emplace_back(std::move(bytes), std::move(onDecoded));
}

// --- loop ---

void Runtime::run() {
    Uint64 last = SDL_GetTicks64();
    while (!_quit) {
        const Uint64 start = SDL_GetTicks64();
        // A frame lasts at least 1 ms here, so the game clock moves on even when two frames start
        // within the same millisecond. There is no upper limit: after a stall the whole gap
        // arrives as one frame.
        const int elapsed = static_cast<int>(std::max<Uint64>(1, start - last));
        last = start;
        frame(elapsed);
        // Whole milliseconds: at 60 frames a second the budget is 1000 / 60 = 16. Time spent
        // waiting for the display in SDL_RenderPresent counts as spent, so the delay covers just
        // what is left.
        const Uint64 budget = 1000 / static_cast<Uint64>(_stage.frameRate());
        const Uint64 spent = SDL_GetTicks64() - start;
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>(budget - spent));
        }
    }
}

// Runs exactly one frame. A length of 0 is allowed and runs it without moving the clock; negative
// lengths count as 0.
void Runtime::advanceFrame(int milliseconds) {
    frame(std::max(0, milliseconds));
}

// Cuts the time into frames and shortens the last one so that the sum is exact: 100 ms in frames
// of 16 gives six of 16 and one of 4. Zero or less runs no frame. A frame length below 1 is raised
// to 1, as the loop would not end otherwise.
void Runtime::advanceTime(int milliseconds, int frameMs) {
    frameMs = std::max(1, frameMs);
    while (milliseconds > 0) {
        const int step = std::min(frameMs, milliseconds);
        frame(step);
        milliseconds -= step;
    }
}

void Runtime::frame(int milliseconds) {
    // Input is handled before the clock moves, so a timer set by an input handler counts from the
    // old time: with _now at 1000 and a 16 ms frame, a 10 ms timer is due at 1010 and fires in
    // this same frame.
    pumpEvents();
    _now += milliseconds;

    if (!_decodes.empty()) {
        // The list is moved out first because a callback may call decodeImage again. Such a
        // request lands in the emptied _decodes and waits for the next frame instead of changing
        // the list being walked.
        auto decodes = std::move(_decodes);
        _decodes.clear();
        for (auto& [bytes, onDecoded] : decodes) {
            TextureDataPtr image;
            // A broken image costs only itself, and the rest of the queue goes on. The callback is
            // called outside this try, so its own exceptions are not swallowed.
            try {
                image = ImageDecoder::decodeImage(bytes.data(), bytes.size());
            } catch (const std::exception& e) {
                std::cerr << e.what() << "\n";
                continue;
            }
            if (onDecoded) {
                onDecoded(std::move(image));
            }
        }
    }

    if (!_timers.empty()) {
        // Due timers are moved out before the first one fires, so that callbacks can set and clear
        // timers without disturbing a walk over _timers.
        _dueScratch.clear();
        for (auto it = _timers.begin(); it != _timers.end();) {
            if (it->due <= _now) {
                _dueScratch.push_back(std::move(*it));
                it = _timers.erase(it);
            } else {
                ++it;
            }
        }
        // Timers fire by due time, not by the order they were set: in a frame that reaches 1032,
        // one due at 1020 goes before one due at 1030. The stable sort keeps timers with equal due
        // times in the order they were set.
        std::stable_sort(_dueScratch.begin(), _dueScratch.end(),
                         [](const Timer& a, const Timer& b) { return a.due < b.due; });
        for (std::size_t i = 0; i < _dueScratch.size(); ++i) {
            // The callback is taken out of its entry before it runs, which is how clearTimeout
            // tells a fired timer from a waiting one. An entry cancelled by an earlier callback is
            // empty by now and is skipped.
            std::function<void()> callback = std::move(_dueScratch[i].callback);
            _dueScratch[i].callback = nullptr;  // fired: no longer cancellable
            if (callback) {
                callback();
            }
        }
        _dueScratch.clear();
    }

    _frameHooks.dispatch(static_cast<double>(milliseconds) * 0.001);

    Engine2D& engine = *_engine;
    engine.context().setFrameTime(milliseconds);
    // Three cases follow. An initialised engine with auto update on is updated and drawn; one with
    // auto update off is left alone and nothing is presented; one not yet initialised gets an
    // empty picture.
    const bool drawing = engine.isInitialised() && engine.autoUpdate();
    if (drawing) {
        engine.update(milliseconds);
    }
    // A headless run paints only the pictures it captures: every frame is drawn from scratch, so the
    // frames in between would be thrown away unseen. The draw list is still built every frame, since
    // per-draw hooks (frame animations) advance while their nodes are drawn.
    const bool paint = !_options.headless || _options.paintEveryFrame || _captureRequested;
    if (drawing) {
        if (paint) {
            engine.render();
        } else {
            engine.buildDrawList();
        }
    } else if (!engine.isInitialised() && paint) {
        // Starting and submitting a frame with nothing in between gives a picture without engine
        // content, over which the text overlays can still be drawn.
        engine.context().beginFrame();
        engine.context().submit();
    }
    // With auto update off, a requested capture stays pending until a later frame paints.
    if ((drawing || !engine.isInitialised()) && paint) {
        drawAndPresent();
    }
}

void Runtime::drawAndPresent() {
    // Overlays go on top of the engine's picture and before the capture, so a screenshot includes
    // them.
    for (TextOverlay* overlay : _stage.overlays()) {
        overlay->draw(_renderer);
    }
    if (_captureRequested) {
        // Cleared before the attempt, so a failed read is reported once and not repeated every
        // frame; _capture then keeps what it held.
        _captureRequested = false;
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(ren(_renderer), &w, &h);
        if (w > 0 && h > 0) {
            // Four bytes per pixel and no padding between rows, matching the pitch of w * 4 below:
            // 960 by 640 takes 2,457,600 bytes.
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            if (SDL_RenderReadPixels(ren(_renderer), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) ==
                0) {
                _capture = std::make_shared<TextureData>(w, h, std::move(pixels));
            } else {
                std::cerr << "Screenshot could not be read: " << SDL_GetError() << "\n";
            }
        }
    }
    // Comes after the pixels are read, because the back buffer's contents can no longer be relied
    // on once it has been presented.
    SDL_RenderPresent(ren(_renderer));
}

// --- events ---

void Runtime::syncStageSize() {
    // The stage is measured in the renderer's output pixels. The window's own size stands in when
    // the renderer reports none.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(ren(_renderer), &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetWindowSize(win(_window), &w, &h);
    }
    _stage.setSize(w, h);
}

// Takes window coordinates and scales them to the stage: with a window 480 units wide and a stage
// of 960, x = 100 becomes 200. A window reporting size 0 gives a factor of 1, which avoids a
// division by zero.
void Runtime::handlePointer(PointerPhase phase, float windowX, float windowY) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(win(_window), &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(_stage.stageWidth()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(_stage.stageHeight()) / static_cast<float>(wh) : 1.0f;
    const float x = windowX * sx;
    const float y = windowY * sy;
    // _held is updated before the event is built, so a Down already says held, an Up says
    // released, and a Move carries the state left by the last of them.
    if (phase == PointerPhase::Down) {
        _held = true;
    } else if (phase == PointerPhase::Up) {
        _held = false;
    }
    _stage.setPointer(x, y);
    _engine->handlePointer(PointerEvent{phase, x, y, _held});
}

// Empties the whole queue. The injection methods and setWindowSize call it too, so input and
// activation listeners can also run outside frame().
void Runtime::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                // Sets a flag and nothing more: run() still finishes the current frame before it
                // stops.
                _quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                setActive(false);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                setActive(true);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // One resize may arrive as both events. The size is read afresh each time,
                        // so the second does no harm.
                        syncStageSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setActive(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setActive(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches are handled by the finger cases below, so a mouse event that SDL made
                // from a touch is skipped here as well.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    handlePointer(PointerPhase::Down, static_cast<float>(event.button.x),
                                  static_cast<float>(event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    handlePointer(PointerPhase::Up, static_cast<float>(event.button.x),
                                  static_cast<float>(event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    handlePointer(PointerPhase::Move, static_cast<float>(event.motion.x),
                                  static_cast<float>(event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The one pointer follows the first finger down; other fingers are ignored until it
                // lifts.
                if (event.type == SDL_FINGERDOWN) {
                    if (_touchDown) {
                        break;
                    }
                    _touchDown = true;
                    _touchFinger = static_cast<std::int64_t>(event.tfinger.fingerId);
                } else if (!_touchDown || static_cast<std::int64_t>(event.tfinger.fingerId) != _touchFinger) {
                    break;
                } else if (event.type == SDL_FINGERUP) {
                    // Another finger still on the glass does not take over: its moves are ignored
                    // until some finger goes down anew.
                    _touchDown = false;
                }
                // Touch coordinates are 0..1 of the window.
                int ww = 0;
                int wh = 0;
                SDL_GetWindowSize(win(_window), &ww, &wh);
                // Converted to window units, since handlePointer applies the stage scale itself:
                // 0.5 of a 480 unit window is 240, which becomes 480 on a stage of 960.
                const float x = event.tfinger.x * static_cast<float>(ww);
                const float y = event.tfinger.y * static_cast<float>(wh);
                const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                        : PointerPhase::Move;
                handlePointer(phase, x, y);
                break;
            }
            default:
                break;
        }
    }
}

// --- injection ---

namespace {
void pushMouse(Uint32 type, void* window, float x, float y, bool held) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so only the part that belongs to the type may be filled in; the button
    // fields would overwrite the motion ones.
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
        event.motion.which = 0;
        event.motion.state = held ? SDL_BUTTON_LMASK : 0;
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
    } else {
        event.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
    }
    SDL_PushEvent(&event);
}
}  // namespace

// Takes window units, not stage pixels. The press has been handled when this returns, along with
// anything else that was waiting in the queue.
void Runtime::pointerDown(float x, float y) {
    pushMouse(SDL_MOUSEBUTTONDOWN, _window, x, y, true);
    pumpEvents();
}

void Runtime::pointerMove(float x, float y) {
    pushMouse(SDL_MOUSEMOTION, _window, x, y, _held);
    pumpEvents();
}

void Runtime::pointerUp(float x, float y) {
    pushMouse(SDL_MOUSEBUTTONUP, _window, x, y, false);
    pumpEvents();
}

// Unlike the pointer methods this leaves the event in the queue, so the quit takes effect at the
// next pumpEvents, usually that of the next frame.
void Runtime::simulateQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void Runtime::setWindowSize(int width, int height) {
    SDL_SetWindowSize(win(_window), std::max(1, width), std::max(1, height));
    pumpEvents();
    // Called directly as well, so the stage has the new size even if no resize event was waiting.
    syncStageSize();
}

}  // namespace platform
