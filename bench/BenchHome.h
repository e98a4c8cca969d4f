#pragma once
// Where a benchmark that starts the real game finds its files: the baked assets beside the game in the
// build folder, and a fresh user data folder (a first run) with SDL's dummy drivers.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

// The build folder: the benchmark lies in its bench/, the baked assets/ beside the game.
inline std::string dataFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string();
}

// Makes a fresh data home, points XDG_DATA_HOME and HOME at it and selects SDL's dummy drivers; the
// caller removes the folder when done.
inline std::string freshHome() {
    char pattern[] = "/tmp/cinderhold-bench-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return home;
}

}  // namespace bench
