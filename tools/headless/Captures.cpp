// The captures of the headless runner: one row each, with the function that takes it.
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "BattleState.h"
#include "HeadlessOptions.h"
#include "HeadlessRun.h"
#include "SceneCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/texture/ImageDecoder.h"

namespace headless {

namespace {

// Every capture function has this one signature so that a row of captureKinds can point at it;
// parameters a capture has no use for stay unnamed.
void takeShot(HeadlessRun& run, const std::string& file, int, std::ostream&) {
    const platform::TextureDataPtr& picture = run.runtime().lastCapture();
    // The picture is null when nothing has been captured yet, so this test must come before the
    // dereference below.
    if (!picture) {
        throw std::runtime_error("no picture was drawn");
    }
    platform::ImageDecoder::savePng(*picture, file);
}

void takeDump(HeadlessRun& run, const std::string& file, int, std::ostream&) {
    std::ofstream out(file);
    out << dumpScene(run.runtime().engine().root());
    // A file that fails to open leaves the stream failed and the write does nothing, so this one
    // test after the write catches a bad path too.
    if (!out) {
        throw std::runtime_error("the file could not be written");
    }
}

// Prints to the shared output, not to a file. The time only labels the line: the scene is hashed
// as it stands at the call.
void takeHash(HeadlessRun& run, const std::string&, int ms, std::ostream& out) {
    out << "hash " << ms << " " << hashText(hashScene(run.runtime().engine().root())) << "\n";
}

void takeEntities(HeadlessRun&, const std::string& file, int, std::ostream&) {
    std::ofstream out(file);
    out << dumpBattle();
    if (!out) {
        throw std::runtime_error("the file could not be written");
    }
}

// The digest tells whether two runs differ; the plain fields after it hint at where. With ms 5000
// in wave 3 of 10, the line starts "battle 5000", then the digest, and has "wave 3/10" further on.
// Keep the field order in step with the help text in captureKinds.
void takeBattleHash(HeadlessRun&, const std::string&, int ms, std::ostream& out) {
    const BattleState state = readBattle();
    out << "battle " << ms << " " << hashText(hashBattle()) << " screen " << screenName(state.screen) << " wave "
        << state.wave << "/" << state.endWave << " kills " << state.kills << " coins " << state.money
        << " entities " << state.actors.size() << " cursor " << state.randomCursor << "\n";
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. In each row the first flag is true where the argument names a file, the second for
// the screenshot alone.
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
        {"--entities", "FILE.json@MS",
         "the battle as JSON: the screen up with its buttons in window pixels, the wave, the counters, the "
         "coins, the random cursor and the actor engine's entities with their components by class name and "
         "their key fields",
         true, false, &takeEntities},
        {"--battle", "MS",
         "one line \"battle MS DIGEST screen S wave W/E kills K coins C entities N cursor R\": a digest of "
         "the battle's state (entities and their key fields, wave, counters, coins, random cursor)",
         false, false, &takeBattleHash},
    };
    return kinds;
}

}  // namespace headless
