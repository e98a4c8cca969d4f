// The captures of the headless runner: one row each, with the function that takes it.
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "HeadlessOptions.h"
#include "HeadlessRun.h"
#include "SceneCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/texture/ImageDecoder.h"

namespace headless {

namespace {

void takeShot(HeadlessRun& run, const std::string& file, int, std::ostream&) {
    const platform::TextureDataPtr& picture = run.runtime().lastCapture();
    if (!picture) {
        throw std::runtime_error("no picture was drawn");
    }
    platform::ImageDecoder::savePng(*picture, file);
}

void takeDump(HeadlessRun& run, const std::string& file, int, std::ostream&) {
    std::ofstream out(file);
    out << dumpScene(run.runtime().engine().root());
    if (!out) {
        throw std::runtime_error("the file could not be written");
    }
}

void takeHash(HeadlessRun& run, const std::string&, int ms, std::ostream& out) {
    out << "hash " << ms << " " << hashText(hashScene(run.runtime().engine().root())) << "\n";
}

}  // namespace

const std::vector<CaptureKind>& captureKinds() {
    static const std::vector<CaptureKind> kinds = {
        {"--shot", "FILE.png@MS", "a screenshot", true, true, &takeShot},
        {"--dump", "FILE.json@MS",
         "the scene graph as JSON (each node's name, camera group, active and visible state, world "
         "position, scale, rotation, alpha, image or text, and children)",
         true, false, &takeDump},
        {"--hash", "MS",
         "one line \"hash MS DIGEST\": a digest of the scene graph's names, positions, images and texts",
         false, false, &takeHash},
    };
    return kinds;
}

}  // namespace headless
