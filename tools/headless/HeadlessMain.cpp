// The headless runner: the application on the virtual clock, with scripted input and outputs.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "HeadlessOptions.h"
#include "SceneDump.h"
#include "StartScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/texture/ImageDecoder.h"

namespace {

constexpr int FRAME_MS = 16;

struct Action {
    int ms;
    int order;  // keeps the command line's order for equal times
    enum Kind { Down, Move, Up } kind;
    float x;
    float y;
};

std::vector<Action> schedule(const headless::HeadlessOptions& o) {
    std::vector<Action> actions;
    int order = 0;
    for (const auto& tap : o.taps) {
        actions.push_back({tap.ms, order++, Action::Down, tap.x, tap.y});
        actions.push_back({tap.ms, order++, Action::Up, tap.x, tap.y});
    }
    for (const auto& d : o.drags) {
        actions.push_back({d.ms0, order++, Action::Down, d.x0, d.y0});
        // One move per frame in between, then the last point.
        for (int t = d.ms0 + FRAME_MS; t < d.ms1; t += FRAME_MS) {
            const float f = static_cast<float>(t - d.ms0) / static_cast<float>(d.ms1 - d.ms0);
            actions.push_back({t, order++, Action::Move, d.x0 + (d.x1 - d.x0) * f, d.y0 + (d.y1 - d.y0) * f});
        }
        actions.push_back({d.ms1, order++, Action::Move, d.x1, d.y1});
        actions.push_back({d.ms1, order++, Action::Up, d.x1, d.y1});
    }
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
        return a.ms != b.ms ? a.ms < b.ms : a.order < b.order;
    });
    return actions;
}

}  // namespace

int main(int argc, char** argv) {
    headless::HeadlessOptions options;
    try {
        options = headless::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "headless: " << e.what() << "\n" << headless::usage();
        return 2;
    }
    try {
        platform::RuntimeOptions runtimeOptions;
        runtimeOptions.headless = true;
        runtimeOptions.width = options.width;
        runtimeOptions.height = options.height;
        platform::Runtime runtime(runtimeOptions);
        if (const char* data = std::getenv("CINDERHOLD_DATA_DIR")) {
            runtime.setDataFolder(data);
        }
        startApplication(runtime, options.seed);

        const std::vector<Action> actions = schedule(options);
        std::size_t next = 0;
        std::vector<headless::Output> shots = options.shots;
        std::vector<headless::Output> dumps = options.dumps;
        int failures = 0;
        while (true) {
            const int now = runtime.getTimer();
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
            // Outputs due now are taken from the last frame drawn; the first frame comes first.
            if (now >= options.ms && next >= actions.size() && shots.empty() && dumps.empty()) {
                break;
            }
            const int step = now < options.ms ? std::min(FRAME_MS, options.ms - now) : FRAME_MS;
            const int end = now + step;
            const bool shotDue =
                std::any_of(shots.begin(), shots.end(), [&](const auto& s) { return s.ms <= end; });
            if (shotDue) {
                runtime.requestCapture();
            }
            runtime.advanceFrame(step);
            for (auto it = shots.begin(); it != shots.end();) {
                if (it->ms <= end) {
                    try {
                        if (!runtime.lastCapture()) {
                            throw std::runtime_error("no picture was drawn");
                        }
                        platform::ImageDecoder::savePng(*runtime.lastCapture(), it->file);
                    } catch (const std::exception& e) {
                        std::cerr << "headless: screenshot " << it->file << ": " << e.what() << "\n";
                        ++failures;
                    }
                    it = shots.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto it = dumps.begin(); it != dumps.end();) {
                if (it->ms <= end) {
                    std::ofstream out(it->file);
                    out << headless::dumpScene(runtime.engine().root());
                    if (!out) {
                        std::cerr << "headless: dump " << it->file << " could not be written\n";
                        ++failures;
                    }
                    it = dumps.erase(it);
                } else {
                    ++it;
                }
            }
        }
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "headless: " << e.what() << "\n";
        return 1;
    }
}
