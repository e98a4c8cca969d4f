/*
 * Runs the game frame by frame on a clock that moves only when a frame is advanced, and plays a
 * script of input and captures against it. The constructor prepares the runtime and then builds
 * Main on it; the small helpers let a caller step frames, find nodes and tap. play() sorts the
 * input and captures by time, and in each turn sends the input that is due, advances one frame and
 * takes the captures that fall within it. Faults are counted rather than thrown, and
 * runCommandLine turns the count into an exit status.
 */
#include "HeadlessRun.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "Bot.h"
#include "DevScenes.h"
#include "G.h"
#include "app/Loading.h"
#include "app/Main.h"
#include "app/ZipAssetLoading.h"
#include "framework/math/Random.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/SceneNodeHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"

namespace headless {

namespace {

platform::RuntimeOptions runtimeOptions(const RunSettings& settings) {
    platform::RuntimeOptions options;
    options.headless = true;
    options.windowed = true;
    options.width = settings.width;
    options.height = settings.height;
    return options;
}

// The data folder is not a command-line option, so it arrives beside the options and is joined to
// them here.
RunSettings settingsOf(const HeadlessOptions& options, std::string dataFolder) {
    RunSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.seed = options.seed;
    settings.dataFolder = std::move(dataFolder);
    return settings;
}

struct Action {
    int ms;
    int order;  // keeps the command line's order for equal times
    enum Kind { Down, Move, Up } kind;
    float x;
    float y;
};

// Flattens taps and drags into single pointer events in time order. A tap's press and release
// share one time, so play() sends both before the same frame.
std::vector<Action> schedule(const HeadlessOptions& o) {
    std::vector<Action> actions;
    int order = 0;
    for (const auto& tap : o.taps) {
        actions.push_back({tap.ms, order++, Action::Down, tap.x, tap.y});
        actions.push_back({tap.ms, order++, Action::Up, tap.x, tap.y});
    }
    for (const auto& d : o.drags) {
        actions.push_back({d.ms0, order++, Action::Down, d.x0, d.y0});
        // One move per frame in between, then the last point.
        for (int t = d.ms0 + HeadlessRun::FRAME_MS; t < d.ms1; t += HeadlessRun::FRAME_MS) {
            // A drag from 0 to 40 ms moves at 16 and 32 ms, with f at 0.4 and 0.8, and reaches its
            // end point at 40. When both times are equal the loop body never runs, so the division
            // by zero does not arise.
            const float f = static_cast<float>(t - d.ms0) / static_cast<float>(d.ms1 - d.ms0);
            actions.push_back({t, order++, Action::Move, d.x0 + (d.x1 - d.x0) * f, d.y0 + (d.y1 - d.y0) * f});
        }
        actions.push_back({d.ms1, order++, Action::Move, d.x1, d.y1});
        actions.push_back({d.ms1, order++, Action::Up, d.x1, d.y1});
    }
    // Overlapping drags are interleaved by time; for equal times the order number keeps a press
    // ahead of its release.
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
        return a.ms != b.ms ? a.ms < b.ms : a.order < b.order;
    });
    return actions;
}

}  // namespace

HeadlessRun::HeadlessRun(const RunSettings& settings)
    : _runtime(std::make_unique<platform::Runtime>(runtimeOptions(settings))) {
    // The seed places the random table's cursor through the runtime's one random number, taken at the
    // middle of its index's stretch: the start-up floors number times size, and index / size alone can
    // fall just short (29 / 100 * 100 is 28.999...).
    const int index = ((settings.seed % Random::SIZE) + Random::SIZE) % Random::SIZE;
    // The remainder is lifted above zero first, so a seed of -1 means the last index. With a table
    // of 100, index 29 goes in as 0.295, and 0.295 * 100 floors back to 29.
    _runtime->setStartupRandom((static_cast<double>(index) + 0.5) / Random::SIZE);
    if (!settings.dataFolder.empty()) {
        _runtime->setDataFolder(settings.dataFolder);
    }
    // Main is built last, so that the start value and the data folder are already set when the
    // game starts up.
    _main = std::make_unique<Main>(*_runtime);
}

HeadlessRun::HeadlessRun(const HeadlessOptions& options, std::string dataFolder)
    : HeadlessRun(settingsOf(options, std::move(dataFolder))) {}

// Main was given a reference to the runtime and so has to go first; the explicit resets keep that
// order even if the members are rearranged.
HeadlessRun::~HeadlessRun() {
    _main.reset();
    _runtime.reset();
}

void HeadlessRun::frames(int count) {
    for (int i = 0; i < count; ++i) {
        _runtime->advanceFrame(FRAME_MS);
    }
}

// The condition is tested before the first frame, so one that already holds costs no time. The
// wait can overshoot: with maxMs 32 it is tested at 0, 16 and 32, and once more after a third
// frame, at 48.
bool HeadlessRun::until(const std::function<bool()>& condition, int maxMs) {
    for (int t = 0; t <= maxMs; t += FRAME_MS) {
        if (condition()) {
            return true;
        }
        _runtime->advanceFrame(FRAME_MS);
    }
    return condition();
}

BaseScene* HeadlessRun::scene() const {
    return G::scenes() ? G::scenes()->current() : nullptr;
}

platform::SceneNode* HeadlessRun::find(std::string_view name) const {
    return SceneNodeHelper::findChild(&_runtime->engine().root(), std::string(name));
}

void HeadlessRun::toScreen(float wx, float wy, float& sx, float& sy) const {
    _main->screenCamera()->worldToScreen().apply(wx, wy, sx, sy);
}

void HeadlessRun::tapWorld(float wx, float wy) {
    float sx = 0;
    float sy = 0;
    toScreen(wx, wy, sx, sy);
    _runtime->pointerDown(sx, sy);
    _runtime->pointerUp(sx, sy);
    frames(1);
}

// Aims at the node's world position, so that point itself has to lie on whatever should receive
// the tap.
void HeadlessRun::tapNode(const platform::SceneNode& node) {
    tapWorld(node.worldX(), node.worldY());
}

// While there is no loading object this answers false, so it does not tell that loading has
// finished.
bool HeadlessRun::loadingFailed() const {
    return _main->loading() != nullptr && _main->loading()->hasFailed();
}

int HeadlessRun::play(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<Action> actions = schedule(options);
    std::vector<Capture> pending = options.captures;
    // The loop below looks only at the front of the list for what is due, so the captures must be
    // in time order; equal times keep the order of the command line.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Capture& a, const Capture& b) { return a.ms < b.ms; });
    std::size_t next = 0;
    int failures = 0;
    const DevScene* devScene = options.scene.empty() ? nullptr : findDevScene(options.scene);
    platform::Runtime& runtime = *_runtime;
    std::optional<Bot> bot;
    if (options.bot) {
        bot.emplace(*this, options.seed, options.games);
    }
    // Counts each capture still waiting as a fault. The exits that can leave captures behind call
    // it just before they break.
    const auto endedFirst = [&] {
        for (const Capture& capture : pending) {
            err << "headless: " << capture.kind->flag << " " << (capture.file.empty() ? "" : capture.file + "@")
                << capture.ms << ": the run ended first\n";
            ++failures;
        }
    };
    // The failed state can last for many frames; this flag reports and counts it once.
    bool loadingFailureSeen = false;
    while (true) {
        const int now = runtime.getTimer();
        if (runtime.quitRequested()) {
            err << "headless: the run was asked to quit at " << now << " ms\n";
            ++failures;
            endedFirst();
            break;
        }
        if (!loadingFailureSeen && loadingFailed()) {
            loadingFailureSeen = true;
            err << "headless: the game's files did not load: " << ZipAssetLoading::failure() << "\n";
            ++failures;
            // The automatic player has nothing to play.
            if (bot) {
                endedFirst();
                break;
            }
        }
        // The development scene takes the main menu's place as soon as the menu is shown.
        if (devScene && G::scenes() && G::scenes()->current()) {
            G::scenes()->setScene(devScene->make());
            // Cleared so that the swap happens once and the scenes that follow are left alone.
            devScene = nullptr;
        }
        // Input goes in before the frame that should handle it. An event asked for at 20 ms waits
        // until the clock shows at least 20, which is 32 with frames of 16 from zero.
        while (next < actions.size() && actions[next].ms <= now) {
            const Action& a = actions[next++];
            if (a.kind == Action::Down) {
                runtime.pointerDown(a.x, a.y);
            } else if (a.kind == Action::Move) {
                runtime.pointerMove(a.x, a.y);
            } else {
                runtime.pointerUp(a.x, a.y);
            }
        }
        // The automatic player ends the run when its games are over (or at --ms, if given).
        if (bot) {
            bot->act(out);
            if (bot->finished() || (options.ms > 0 && now >= options.ms)) {
                if (!bot->finished()) {
                    // Running out of time is reported but not added to the faults; only captures
                    // still waiting count.
                    err << "headless: --bot: " << options.ms << " ms passed after " << bot->gamesPlayed() << " of "
                        << options.games << " battles\n";
                }
                endedFirst();
                break;
            }
        }
        // Captures due now are taken from the last frame drawn; the first frame comes first.
        if (!bot && now >= options.ms && next >= actions.size() && pending.empty()) {
            break;
        }
        // Shortens the last frame so that the clock lands on options.ms: for 100 ms, six frames
        // reach 96 and the next takes 4. Input or captures later than that keep the run going in
        // full frames.
        const int step = !bot && now < options.ms ? std::min(FRAME_MS, options.ms - now) : FRAME_MS;
        const int end = now + step;
        // A picture has to be requested before its frame is drawn, so this looks ahead to the
        // captures due by the frame's end.
        const bool pictureDue = std::any_of(pending.begin(), pending.end(), [&](const Capture& c) {
            return c.ms <= end && c.kind->needsPicture;
        });
        if (pictureDue) {
            runtime.requestCapture();
        }
        runtime.advanceFrame(step);
        while (!pending.empty() && pending.front().ms <= end) {
            // Copied, because erasing the front element would leave a reference to it pointing at
            // another capture or at nothing.
            const Capture capture = pending.front();
            pending.erase(pending.begin());
            try {
                capture.kind->take(*this, capture.file, capture.ms, out);
            } catch (const std::exception& e) {
                err << "headless: " << capture.kind->flag << " "
                    << (capture.file.empty() ? "" : capture.file + "@") << capture.ms << ": " << e.what()
                    << "\n";
                ++failures;
            }
        }
    }
    return failures;
}

int runCommandLine(const std::vector<std::string>& args, const std::string& dataFolder, std::ostream& out,
                   std::ostream& err) {
    HeadlessOptions options;
    try {
        options = parseOptions(args);
    } catch (const std::exception& e) {
        err << "headless: " << e.what() << "\n" << usage();
        return 2;
    }
    // Answered before a HeadlessRun exists, so asking for help starts no runtime.
    if (options.help) {
        out << usage();
        return 0;
    }
    try {
        HeadlessRun run(options, dataFolder);
        // The count is folded to 0 or 1 because POSIX systems keep only the low eight bits of an
        // exit status: 256 faults would read as success.
        return run.play(options, out, err) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        err << "headless: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace headless
