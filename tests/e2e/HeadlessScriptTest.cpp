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
