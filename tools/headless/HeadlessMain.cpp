// The headless runner: the game on the virtual clock, with scripted input and captures.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "HeadlessRun.h"

int main(int argc, char** argv) {
    const char* data = std::getenv("CINDERHOLD_DATA_DIR");
    return headless::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), data != nullptr ? data : "",
                                    std::cout, std::cerr);
}
