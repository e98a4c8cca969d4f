// Start-up to the main menu on the virtual clock: the engine's 500 ms, the archive read, every asset
// decoded, the save record read, the 2 s wait and the menu built. Reports the time of one whole
// start-up, its heap allocations and the peak resident memory of the process (VmHWM).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "G.h"
#include "app/Main.h"
#include "framework/scenes/SceneManager.h"
#include "platform/runtime/Runtime.h"

namespace {

double peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

std::string dataFolder() {
    // The benchmark lies in bench/ of the build folder; the baked assets/ beside the game.
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path()).string();
}

void BM_StartupToMainMenu(benchmark::State& state) {
    char pattern[] = "/tmp/cinderhold-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", home, 1);
    setenv("HOME", home, 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string data = dataFolder();
    int frames = 0;
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        platform::RuntimeOptions options;
        options.headless = true;
        options.windowed = true;
        platform::Runtime runtime(options);
        runtime.setDataFolder(data);
        {
            Main app(runtime);
            frames = 0;
            while (!(G::scenes() && G::scenes()->current()) && frames < 1000) {
                runtime.advanceFrame(16);
                ++frames;
            }
            runtime.advanceFrame(16);
        }
    }
    allocations.report();
    state.counters["frames_to_menu"] = frames;
    state.counters["peak_rss_kib"] = peakResidentKiB();
    std::filesystem::remove_all(home);
    if (frames >= 1000) {
        state.SkipWithError("the main menu never appeared (are the assets baked?)");
    }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
