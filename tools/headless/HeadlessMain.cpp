// The headless runner: the game on the virtual clock, with scripted input and captures.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "HeadlessOptions.h"
#include "HeadlessRun.h"

// The exit status is 0 when play returns 0, 1 when it returns anything else or something throws,
// and 2 when the command line is rejected, the one case that also prints the usage.
int main(int argc, char** argv) {
    headless::HeadlessOptions options;
    try {
        options = headless::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "headless: " << e.what() << "\n" << headless::usage();
        return 2;
    }
    try {
        // getenv gives null for an unset variable; the run then gets an empty string instead.
        const char* data = std::getenv("CINDERHOLD_DATA_DIR");
        headless::HeadlessRun run(options, data != nullptr ? data : "");
        return run.play(options, std::cout, std::cerr) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "headless: " << e.what() << "\n";
        return 1;
    }
}
