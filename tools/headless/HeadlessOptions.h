#pragma once
// The command line of the headless runner.
#include <string>
#include <vector>

namespace headless {

struct Tap {
    float x = 0;
    float y = 0;
    int ms = 0;
};

struct Drag {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    int ms0 = 0;
    int ms1 = 0;
};

struct Output {
    std::string file;
    int ms = 0;
};

struct HeadlessOptions {
    int width = 960;
    int height = 640;
    int ms = 0;
    int seed = 0;
    std::vector<Tap> taps;
    std::vector<Drag> drags;
    std::vector<Output> shots;
    std::vector<Output> dumps;
};

// Throws std::invalid_argument with a message naming the faulty argument.
HeadlessOptions parseOptions(const std::vector<std::string>& args);

const char* usage();

}  // namespace headless
