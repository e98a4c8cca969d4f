#pragma once
// The headless harness: the real game, started as its executable starts it, on the virtual clock with
// SDL's dummy drivers and the software renderer. The end-to-end tests drive it step by step; the
// command-line runner (HeadlessMain) plays a whole script of options through play().
//
// Input goes the real way: pointer events through the runtime's event queue, tap routing and all.
// Window pixels and the screen camera's world units are both at hand (toScreen, tapWorld).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessOptions.h"

class BaseScene;
class Main;

namespace platform {
class Runtime;
class SceneNode;
}  // namespace platform

namespace headless {

struct RunSettings {
    int width = 960;
    int height = 640;
    // The random table's start index (any whole number; taken modulo the table's size).
    int seed = 0;
    // The folder that holds assets/; empty: the runtime's own choice (the program's folder).
    std::string dataFolder;
};

class HeadlessRun {
public:
    static constexpr int FRAME_MS = 16;

    explicit HeadlessRun(const RunSettings& settings = {});
    // The window, size and seed of a script of options.
    HeadlessRun(const HeadlessOptions& options, std::string dataFolder);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    platform::Runtime& runtime() { return *_runtime; }
    Main& application() { return *_main; }

    // --- time ---
    void frames(int count);
    // Frames until the condition holds; false when it does not within the time.
    bool until(const std::function<bool()>& condition, int maxMs = 10000);

    // --- the scene ---
    BaseScene* scene() const;
    // The first node of that name in the engine's graph, depth first, or nullptr.
    platform::SceneNode* find(std::string_view name) const;
    // Where a world point of the screen camera lies in window pixels.
    void toScreen(float wx, float wy, float& sx, float& sy) const;
    // A pointer down and up at a world point of the screen camera, then one frame.
    void tapWorld(float wx, float wy);
    void tapNode(const platform::SceneNode& node);

    // Whether the game's loading stopped on a damaged or missing file (the loading screen says so).
    bool loadingFailed() const;

    // --- a script ---
    // Plays the options' taps and drags at their times and takes their captures, until options.ms and
    // every capture have passed. Capture output (hash lines) goes to `out`, faults to `err`. Returns the
    // number of faults: captures that failed, a loading that failed (the run still goes on to its
    // captures, but the automatic player's run ends there) and a quit request (closing, SIGINT or
    // SIGTERM), which ends the run at once.
    int play(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

private:
    std::unique_ptr<platform::Runtime> _runtime;
    std::unique_ptr<Main> _main;
};

// The command-line runner on its arguments, with assets/ in dataFolder (empty: beside the program).
// Returns the exit status: 0 for a run without faults and for --help (the usage goes to `out`), 1 for a
// run with faults (see play), 2 for arguments that are refused (with the usage, to `err`).
int runCommandLine(const std::vector<std::string>& args, const std::string& dataFolder, std::ostream& out,
                   std::ostream& err);

}  // namespace headless
