// The runtime on the virtual clock, with SDL's dummy drivers.
#include "platform/runtime/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/texture/ImageDecoder.h"
#include "platform/texture/TestImages.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Each test builds its own headless runtime, moves time on by hand with advanceFrame or
// advanceTime, and compares what its callbacks recorded with the expected list. Some input acts
// inside the call that injects it, such as pointer and focus changes, while quit requests, finger
// events and image decodes wait for the next frame. The file tests extend this fixture with a data
// folder of their own, and the refused-file cases extend that one with a parameter.
class HeadlessRuntime : public ::testing::Test {
protected:
    static RuntimeOptions options() {
        RuntimeOptions o;
        o.headless = true;
        o.width = 480;
        o.height = 320;
        return o;
    }
    // A new runtime for each test, so the clock starts at 0 and no timer or listener carries over
    // from another test.
    Runtime runtime{options()};
};

}  // namespace

TEST_F(HeadlessRuntime, OneClockDrivesTimersHooksAndTheUpdateSignalInThatOrder) {
    std::vector<std::string> calls;
    runtime.engine().init();
    runtime.engine().onUpdate().add([&](int ms) { calls.push_back("update " + std::to_string(ms)); });
    // Hooks are given seconds as a double while the update signal gives whole milliseconds, so
    // 0.016 is scaled back to read "hook 16".
    runtime.addFrameHook(
        [&](double s) { calls.push_back("hook " + std::to_string(static_cast<int>(s * 1000))); });
    // Not yet due at 16, so it fires in the second frame. It reads 32 rather than 20 because the
    // clock has already moved by the whole frame when timers run.
    runtime.setTimeout(20, [&] { calls.push_back("timer at " + std::to_string(runtime.getTimer())); });
    runtime.advanceFrame(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"hook 16", "update 16"}));
    calls.clear();
    runtime.advanceFrame(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"timer at 32", "hook 16", "update 16"}));
    EXPECT_EQ(runtime.getTimer(), 32);
}

TEST_F(HeadlessRuntime, TimersFireOnceEarliestFirstAndCanBeCleared) {
    std::vector<int> fired;
    runtime.setTimeout(500, [&] { fired.push_back(500); });
    // Registered after the 500 ms timer yet expected before it: the due time sets the order, not
    // the registration.
    runtime.setTimeout(100, [&] { fired.push_back(100); });
    const ListenerId cleared = runtime.setTimeout(200, [&] { fired.push_back(200); });
    runtime.setTimeout(0, [&] { fired.push_back(0); });
    EXPECT_TRUE(runtime.clearTimeout(cleared));
    runtime.advanceTime(2000);  // two seconds of frames, no wall time
    EXPECT_EQ(fired, (std::vector<int>{0, 100, 500}));
    EXPECT_EQ(runtime.getTimer(), 2000);
}

TEST_F(HeadlessRuntime, ATimerCanCancelAnotherThatIsDueInTheSameFrame) {
    std::vector<int> fired;
    // Declared ahead of the first callback, which captures it by reference. The id is filled in
    // below, before any frame can run that callback.
    ListenerId later = 0;
    runtime.setTimeout(10, [&] {
        fired.push_back(10);
        // True although the 12 ms timer is also due by now: a due timer stays cancellable until
        // its own turn comes, so due timers can't be taken off the list as one batch before the
        // first is called.
        EXPECT_TRUE(runtime.clearTimeout(later));
    });
    later = runtime.setTimeout(12, [&] { fired.push_back(12); });
    const ListenerId first = runtime.setTimeout(5, [&] { fired.push_back(5); });
    runtime.advanceFrame(16);  // all three are due in this frame
    EXPECT_EQ(fired, (std::vector<int>{5, 10}));
    EXPECT_FALSE(runtime.clearTimeout(first));  // already fired
}

TEST_F(HeadlessRuntime, ActivationEventsArriveOnceForEachChange) {
    std::vector<std::string> calls;
    runtime.onDeactivate().add([&] { calls.push_back("off"); });
    runtime.onActivate().add([&] { calls.push_back("on"); });
    runtime.simulateFocus(false);
    // Focus is already lost, so this repeat must add no second "off". No frame runs in this test;
    // the signals arrive within simulateFocus itself.
    runtime.simulateFocus(false);
    runtime.simulateFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"off", "on"}));
}

// A quit request (the window closed, SIGINT or SIGTERM) arrives as an event, taken by the next frame.
TEST_F(HeadlessRuntime, AQuitRequestIsTakenByTheNextFrame) {
    runtime.advanceFrame(16);
    EXPECT_FALSE(runtime.quitRequested());
    runtime.simulateQuit();
    EXPECT_FALSE(runtime.quitRequested());
    runtime.advanceFrame(16);
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(HeadlessRuntime, InjectedPointerEventsReachTheRawSignalAndTheStage) {
    std::vector<std::string> raw;
    runtime.engine().context().onPointer().add([&](const PointerEvent& e) {
        // Records the phase number, "h" or "-" for held, then x. "0h10" is a press at 10, "1h30" a
        // move with the button down and "2-30" the release, which already counts as not held.
        raw.push_back(std::to_string(static_cast<int>(e.phase)) + (e.held ? "h" : "-") +
                      std::to_string(int(e.x)));
    });
    runtime.pointerMove(5, 5);
    runtime.pointerDown(10, 20);
    runtime.pointerMove(30, 20);
    runtime.pointerUp(30, 20);
    EXPECT_EQ(raw, (std::vector<std::string>{"1-5", "0h10", "1h30", "2-30"}));
    EXPECT_FLOAT_EQ(runtime.stage().mouseX(), 30);
    EXPECT_FLOAT_EQ(runtime.stage().mouseY(), 20);
}

TEST_F(HeadlessRuntime, TheFirstFingerDownDrivesThePointerAndOtherFingersAreIgnored) {
    std::vector<std::string> raw;
    runtime.engine().context().onPointer().add([&](const PointerEvent& e) {
        raw.push_back(std::to_string(static_cast<int>(e.phase)) + (e.held ? "h" : "-") +
                      std::to_string(int(e.x)));
    });
    // Queues a raw SDL touch event. SDL copies it, so the local may go out of scope, and nothing
    // is handled until the frame below takes the whole queue in order.
    const auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;  // 0..1 of the window's width
        event.tfinger.y = 0.5f;
        SDL_PushEvent(&event);
    };
    // 0.25 of the 480 wide window gives x = 120, the first entry expected.
    finger(SDL_FINGERDOWN, 1, 0.25f);
    finger(SDL_FINGERDOWN, 2, 0.5f);  // a second finger while the first is down
    finger(SDL_FINGERMOTION, 2, 0.75f);
    finger(SDL_FINGERMOTION, 1, 0.5f);
    // Lifting the ignored finger must not end the first one's touch; the only release expected is
    // "2-240", from finger 1.
    finger(SDL_FINGERUP, 2, 0.75f);
    finger(SDL_FINGERUP, 1, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.75f);  // any finger may start the next touch
    runtime.advanceFrame(16);
    EXPECT_EQ(raw, (std::vector<std::string>{"0h120", "1h240", "2-240", "0h360"}));
}

TEST_F(HeadlessRuntime, ResizingTheWindowResizesTheStage) {
    int resizes = 0;
    runtime.stage().onResize().add([&] { ++resizes; });
    EXPECT_EQ(runtime.stage().stageWidth(), 480);
    // Takes effect without a frame, and changing both width and height gives one resize signal,
    // not two.
    runtime.setWindowSize(1024, 768);
    EXPECT_EQ(runtime.stage().stageWidth(), 1024);
    EXPECT_EQ(runtime.stage().stageHeight(), 768);
    EXPECT_EQ(resizes, 1);
}

namespace {

namespace fs = std::filesystem;

// The bound the reads below are given.
constexpr std::size_t BOUND = 64;

// Replaces any file already there; a count of 0 leaves it empty. The temporary stream closes at
// the end of the statement, so the bytes are written out before a test reads them. The parent
// folder must exist.
void writeBytes(const fs::path& path, std::size_t count) {
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

class FilesBesideTheProgram : public HeadlessRuntime {
protected:
    // The folder is set here because options() runs while the base fixture is being built, before
    // `data` exists.
    void SetUp() override {
        fs::create_directories(data.path / "assets");
        runtime.setDataFolder(data.path.string());
    }
    support::TempFolder data;
};

}  // namespace

TEST_F(FilesBesideTheProgram, AreReadWholeUpToTheirBound) {
    std::ofstream(data.path / "assets" / "AssetsMeta.json", std::ios::binary) << "{\"a\":1}";
    const auto bytes = runtime.readFileBesideProgram("assets/AssetsMeta.json", BOUND);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"a\":1}");
    // Exactly BOUND bytes are still accepted; the refused cases below try BOUND + 1.
    writeBytes(data.path / "assets" / "Assets.obb", BOUND);
    EXPECT_EQ(runtime.readFileBesideProgram("assets/Assets.obb", BOUND).size(), BOUND);
    // An empty file is a valid read that gives no bytes, unlike a missing one, which throws.
    writeBytes(data.path / "assets" / "Empty.json", 0);
    EXPECT_TRUE(runtime.readFileBesideProgram("assets/Empty.json", BOUND).empty());
}

// What is refused, each with a message naming the file, and without waiting: a named pipe with no
// writer would otherwise hold the read for ever.
struct RefusedFile {
    // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // Passed to the read unchanged, and joined to the data folder when `make` is set. An absolute
    // or climbing path would lead that join outside the folder, so those cases set no `make`.
    const char* path;
    std::function<void(const fs::path&)> make;  // none: nothing is there
    // A fragment looked for in the error's text, not the whole message.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const RefusedFile& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only GetParam; TestWithParam would bring in a second ::testing::Test
// base beside the fixture's.
class RefusedFileTest : public FilesBesideTheProgram, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsAnErrorNamingTheFile) {
    const RefusedFile& c = GetParam();
    if (c.make) {
        c.make(data.path / c.path);
    }
    try {
        runtime.readFileBesideProgram(c.path, BOUND);
        // Reached only if the read returned instead of throwing.
        FAIL() << "read " << c.path;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The last case's message spells out 64, so it has to change along with BOUND.
INSTANTIATE_TEST_SUITE_P(
    Runtime, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"Missing", "assets/missing.json", nullptr, "cannot be opened"},
        RefusedFile{"ClimbingOut", "../etc/passwd", nullptr, "leaves the program's folder"},
        RefusedFile{"Absolute", "/etc/passwd", nullptr, "is not a path beside the program"},
        RefusedFile{"NoPath", "", nullptr, "is not a path beside the program"},
        RefusedFile{"NamedPipe", "assets/Assets.obb",
                    [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                    "is not a regular file"},
        RefusedFile{"Folder", "assets/AssetsMeta.json", [](const fs::path& path) { fs::create_directory(path); },
                    "is not a regular file"},
        RefusedFile{"LargerThanItsBound", "assets/Assets.obb",
                    [](const fs::path& path) { writeBytes(path, BOUND + 1); }, "larger than the 64 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessRuntime, DecodesImagesInTheNextFrameAndNeverReportsBadOnes) {
    const auto png = ImageDecoder::encodePng(*testimages::solid(4, 2, 0x336699FF));
    TextureDataPtr decoded;
    int badReports = 0;
    runtime.decodeImage(png, [&](TextureDataPtr image) { decoded = std::move(image); });
    // Bytes that are no image never reach the callback, not even as a null picture, so a caller
    // can't wait on it to learn of a failure.
    runtime.decodeImage(testimages::bytes("junk"), [&](TextureDataPtr) { ++badReports; });
    // Still null here: the callback runs in a later frame, not inside decodeImage.
    EXPECT_EQ(decoded, nullptr);
    runtime.advanceFrame(16);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 4);
    EXPECT_EQ(badReports, 0);
}

TEST_F(HeadlessRuntime, TheLoadingOverlayMeasuresItsText) {
    TextOverlay label("LOADING! :]");
    EXPECT_GT(label.textWidth(), 0);
    EXPECT_GT(label.textHeight(), 0);
    runtime.stage().addOverlay(&label);
    // Headless frames are painted only when a capture was asked for, so this must come before the
    // frame.
    runtime.requestCapture();
    runtime.advanceFrame(16);  // drawn before the engine is initialised
    ASSERT_NE(runtime.lastCapture(), nullptr);
    bool anyLit = false;
    const auto& p = runtime.lastCapture()->pixels();
    // Steps one four-byte pixel at a time and looks at its red byte. One bright pixel is enough,
    // so the test doesn't depend on the shape or place of the letters.
    for (std::size_t i = 0; i < p.size(); i += 4) {
        anyLit = anyLit || p[i] > 128;
    }
    EXPECT_TRUE(anyLit);
    // The stage was given the address of a local that is destroyed before the fixture's runtime,
    // so it is taken off first.
    runtime.stage().removeOverlay(&label);
}
