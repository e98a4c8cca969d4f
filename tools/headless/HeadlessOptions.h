#pragma once
// The headless runner's options, the same for the command line (tools/headless) and for the end-to-end
// tests: the window, the run's length and seed, the pointer input and the captures.
//
// Every option is one row of a table: the plain options in OPTIONS (HeadlessOptions.cpp), each with its
// parser into HeadlessOptions; the captures taken at a moment of the run in captureKinds()
// (Captures.cpp), each with the function that takes it. The usage text is made from both tables. To add
// an option, add its row (and, for a plain option, its field below and its use in HeadlessRun::play);
// to add a capture, add its row and its function.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

class HeadlessRun;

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

// One kind of capture taken at a moment of the run.
struct CaptureKind {
    std::string_view flag;   // "--shot"
    std::string_view value;  // the value in the usage: "FILE.png@MS", or "MS" for captures without a file
    std::string_view help;
    bool writesFile;    // the value names a file before its '@'
    bool needsPicture;  // the software picture of the frame is painted for it
    // Takes the capture at the end of a frame (`ms` is the time it was asked for); throws
    // std::runtime_error saying why when it cannot.
    void (*take)(HeadlessRun& run, const std::string& file, int ms, std::ostream& out);
};

// The captures the runner knows, in the order of the usage.
const std::vector<CaptureKind>& captureKinds();

struct Capture {
    const CaptureKind* kind = nullptr;
    std::string file;
    int ms = 0;
};

struct HeadlessOptions {
    int width = 960;
    int height = 640;
    // How long to run; with the automatic player, the longest it may play (0: until its games are over).
    int ms = 0;
    int seed = 0;
    // The automatic player (Bot.h) plays `games` battles in a row, then quits to the main menu.
    bool bot = false;
    int games = 1;
    // A development scene (DevScenes.h) shown in place of the main menu; empty: the game as it is.
    std::string scene;
    std::vector<Tap> taps;
    std::vector<Drag> drags;
    std::vector<Capture> captures;
    // --help: print the usage and run nothing.
    bool help = false;
};

// Throws std::invalid_argument with a message naming the faulty argument. With --help nothing else is
// required.
HeadlessOptions parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace headless
