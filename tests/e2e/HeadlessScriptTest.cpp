// Scripts of the headless harness, as the command-line runner plays them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "E2e.h"
#include "HeadlessOptions.h"
#include "framework/math/Random.h"
#include "support/GTestAccess.h"

namespace {

struct Played {
    int failures;
    std::string out;
    std::string err;
};

class HeadlessScriptTest : public ::testing::Test {
protected:
    // One run of the script from a fresh data home, so every run is a first run, and with the gibs' image
    // counter where a fresh program has it.
    static Played play(const std::vector<std::string>& args) {
        support::TempFolder home;
        support::useDataHome(home.path);
        GTestAccess::setGibCounter(0);
        const headless::HeadlessOptions options = headless::parseOptions(args);
        headless::HeadlessRun run(options, e2e::bakedDataFolder());
        std::ostringstream out;
        std::ostringstream err;
        const int failures = run.play(options, out, err);
        return {failures, out.str(), err.str()};
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }
};

// Into the gallery at 5.2 s (the Characters button), digests in the menu and in the gallery.
const std::vector<std::string> GALLERY = {"--size", "960x640",      "--ms",   "6000", "--seed", "3",
                                          "--tap",  "480,472@5200", "--hash", "4000", "--hash", "5800"};

TEST_F(HeadlessScriptTest, TheSameSeedAndTapsPrintTheSameDigests) {
    const Played first = play(GALLERY);
    const Played second = play(GALLERY);
    EXPECT_EQ(first.failures, 0) << first.err;
    const std::vector<std::string> digests = lines(first.out);
    ASSERT_EQ(digests.size(), 2u) << first.out;
    EXPECT_EQ(digests[0].rfind("hash 4000 ", 0), 0u) << digests[0];
    EXPECT_EQ(digests[1].rfind("hash 5800 ", 0), 0u) << digests[1];
    EXPECT_EQ(digests[0].size(), std::string("hash 4000 ").size() + 16);
    EXPECT_EQ(second.out, first.out);

    // Without the tap the menu stays: the same first digest, another second one.
    std::vector<std::string> noTap = GALLERY;
    noTap.erase(noTap.begin() + 6, noTap.begin() + 8);
    const std::vector<std::string> stayed = lines(play(noTap).out);
    ASSERT_EQ(stayed.size(), 2u);
    EXPECT_EQ(stayed[0], digests[0]);
    EXPECT_NE(stayed[1], digests[1]);
}

TEST_F(HeadlessScriptTest, ACaptureThatCannotBeTakenIsCountedAndNamed) {
    const Played played = play(
        {"--size", "480x320", "--ms", "100", "--dump", "/nonexistent-folder/scene.json@50", "--hash", "60"});
    EXPECT_EQ(played.failures, 1);
    EXPECT_NE(played.err.find("--dump /nonexistent-folder/scene.json@50"), std::string::npos) << played.err;
    EXPECT_EQ(lines(played.out).size(), 1u);  // the other capture is still taken
}

// Into a battle at 4 s (Play), the survivor steered by a tap and a drag; the battle's digest twice and the
// scene's once.
const std::vector<std::string> BATTLE = {"--size",   "960x640", "--ms",    "16000",         "--seed",
                                         "5",        "--tap",   "480,376@4000", "--tap",    "700,200@9000",
                                         "--drag",   "700,200-300,500@11000-12500", "--battle", "8000",
                                         "--battle", "15500",   "--hash",  "15500"};

TEST_F(HeadlessScriptTest, TheSameSeedAndTapsPlayTheSameBattle) {
    const Played first = play(BATTLE);
    const Played second = play(BATTLE);
    EXPECT_EQ(first.failures, 0) << first.err;
    const std::vector<std::string> out = lines(first.out);
    ASSERT_EQ(out.size(), 3u) << first.out;
    EXPECT_EQ(out[0].rfind("battle 8000 ", 0), 0u) << out[0];
    EXPECT_NE(out[0].find(" screen wave wave 1/20 "), std::string::npos) << out[0];
    EXPECT_EQ(out[1].rfind("battle 15500 ", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind("hash 15500 ", 0), 0u) << out[2];
    EXPECT_EQ(second.out, first.out);

    // Another seed plays another battle.
    std::vector<std::string> otherSeed = BATTLE;
    otherSeed[5] = "6";
    const std::vector<std::string> other = lines(play(otherSeed).out);
    ASSERT_EQ(other.size(), 3u);
    EXPECT_NE(other[1], out[1]);
}

// The command line's exit status, with assets/ in the data folder.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

Ran runCommand(const std::vector<std::string>& args, const std::string& dataFolder = e2e::bakedDataFolder()) {
    support::TempFolder home;
    support::useDataHome(home.path);
    std::ostringstream out;
    std::ostringstream err;
    const int status = headless::runCommandLine(args, dataFolder, out, err);
    return {status, out.str(), err.str()};
}

TEST(HeadlessCommandLine, HelpPrintsTheUsageAndRunsNothing) {
    const Ran ran = runCommand({"--help"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, headless::usage());
    EXPECT_EQ(ran.err, "");
    const Ran refused = runCommand({"--size", "9by9", "--ms", "1"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(headless::usage()), std::string::npos) << refused.err;
}

// The game's files missing: the run still takes its captures (the loading screen says what failed), and
// ends with a failure; the automatic player's run, which has nothing to play, ends at once.
TEST(HeadlessCommandLine, ARunWhoseFilesDoNotLoadEndsWithAFailure) {
    support::TempFolder data;
    const char* const line =
        "headless: the game's files did not load: Asset loading stopped: the archive assets/Assets.obb cannot be "
        "read";
    const Ran scripted = runCommand({"--size", "480x320", "--ms", "1500", "--hash", "1400"}, data.path.string());
    EXPECT_EQ(scripted.status, 1);
    EXPECT_NE(scripted.err.find(line), std::string::npos) << scripted.err;
    EXPECT_EQ(scripted.out.rfind("hash 1400 ", 0), 0u) << scripted.out;

    const Ran bot = runCommand({"--size", "480x320", "--bot", "--battle", "5000"}, data.path.string());
    EXPECT_EQ(bot.status, 1);
    EXPECT_NE(bot.err.find(line), std::string::npos) << bot.err;
    EXPECT_NE(bot.err.find("--battle 5000: the run ended first"), std::string::npos) << bot.err;
}

// The automatic player in a window too small to reach Play never ends its run by itself: a quit request
// (as SIGINT or SIGTERM sends) ends it, with a fault.
TEST(HeadlessCommandLine, AQuitRequestEndsTheRunWithAFault) {
    support::TempFolder home;
    support::useDataHome(home.path);
    const headless::HeadlessOptions options = headless::parseOptions({"--size", "1x1", "--bot", "--ms", "60000"});
    headless::HeadlessRun run(options, e2e::bakedDataFolder());
    run.frames(100);
    run.runtime().simulateQuit();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_GT(run.play(options, out, err), 0);
    EXPECT_NE(err.str().find("headless: the run was asked to quit at 1616 ms"), std::string::npos) << err.str();
    EXPECT_EQ(run.runtime().getTimer(), 1616);
}

// Every seed starts the random table at its own index (modulo the table), so no two seeds of a soak run
// play the same battle; 29, 57 and 58 are where a cursor taken from index / size by the start-up's floor
// falls one short.
TEST(HeadlessRunSeed, StartsTheRandomTableAtTheSeedsOwnIndex) {
    const struct {
        int seed;
        int cursor;
    } cases[] = {{0, 0}, {1, 1}, {28, 28}, {29, 29}, {57, 57}, {58, 58}, {99, 99}, {100, 0}, {129, 29}, {-3, 97}};
    for (const auto& c : cases) {
        support::TempFolder home;
        support::useDataHome(home.path);
        headless::HeadlessRun run(headless::RunSettings{960, 640, c.seed, e2e::bakedDataFolder()});
        EXPECT_EQ(Random::cursor(), c.cursor) << "seed " << c.seed;
    }
}

}  // namespace
