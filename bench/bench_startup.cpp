// Start-up to the main menu on the virtual clock: the engine's 500 ms, the archive read, every asset
// decoded, the save record read, the 2 s wait and the menu built. Reports the time of one whole
// start-up, its heap allocations and the peak resident memory of the process (VmHWM), and apart from
// that the loading alone: the CPU time of every thread of the process (load_cpu_ms) and the wall time
// (load_wall_ms) from the start of the frame that reads the archive to the end of the frame in which
// the last asset is ready. (That frame also sets up the cameras, the sound output and the pools, so
// the figures are slightly above the loading's own.) Also: reading a manifest whose one object has many
// keys, which takes time in proportion to the keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "BenchHome.h"
#include "G.h"
#include "app/Main.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/SceneManager.h"
#include "platform/json/JsonValue.h"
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

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using bench::dataFolder;
using bench::freshHome;

void BM_StartupToMainMenu(benchmark::State& state) {
    const std::string home = freshHome();
    const std::string data = dataFolder();
    int frames = 0;
    double loadCpu = 0;
    double loadWall = 0;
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
            bool loading = false;
            bool loaded = false;
            double cpuAtStart = 0;
            double wallAtStart = 0;
            while (!(G::scenes() && G::scenes()->current()) && frames < 1000) {
                const double cpu = processCpuMs();
                const double wall = wallMs();
                runtime.advanceFrame(16);
                ++frames;
                if (!loading && G::assets()) {
                    loading = true;  // the archive was read in this frame
                    cpuAtStart = cpu;
                    wallAtStart = wall;
                }
                if (loading && !loaded && G::assets()->isComplete()) {
                    loaded = true;
                    loadCpu += processCpuMs() - cpuAtStart;
                    loadWall += wallMs() - wallAtStart;
                }
            }
            runtime.advanceFrame(16);
        }
    }
    allocations.report();
    state.counters["frames_to_menu"] = frames;
    state.counters["load_cpu_ms"] = loadCpu / static_cast<double>(state.iterations());
    state.counters["load_wall_ms"] = loadWall / static_cast<double>(state.iterations());
    state.counters["peak_rss_kib"] = peakResidentKiB();
    std::filesystem::remove_all(home);
    if (frames >= 1000) {
        state.SkipWithError("the main menu never appeared (are the assets baked?)");
    }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

// One software-painted frame of the main menu at 960 by 640, its intro over, as a headless screenshot or
// a machine without a GPU driver draws it. The CPU column is that of every thread of the process (the
// rows of a frame are drawn side by side on the workers).
void BM_MainMenuSoftwareFrame(benchmark::State& state) {
    const std::string home = freshHome();
    platform::RuntimeOptions options;
    options.headless = true;
    options.windowed = true;
    options.width = 960;
    options.height = 640;
    options.paintEveryFrame = true;
    platform::Runtime runtime(options);
    runtime.setDataFolder(dataFolder());
    {
        Main app(runtime);
        int frames = 0;
        while (!(G::scenes() && G::scenes()->current()) && frames < 1000) {
            runtime.advanceFrame(16);
            ++frames;
        }
        for (int i = 0; i < 120; ++i) {
            runtime.advanceFrame(16);  // the intro animation, and every atlas of the menu uploaded
        }
        bench::AllocationScope allocations(state);
        for (auto _ : state) {
            runtime.advanceFrame(16);
        }
        allocations.report();
        if (frames >= 1000) {
            state.SkipWithError("the main menu never appeared (are the assets baked?)");
        }
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_MainMenuSoftwareFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A manifest of one object with N keys (a damaged or hostile one: ours has three).
void BM_ParseManifestOfManyKeys(benchmark::State& state) {
    std::string text = "{";
    for (long i = 0; i < state.range(0); ++i) {
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += "}";
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::JsonValue::parse(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseManifestOfManyKeys)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
