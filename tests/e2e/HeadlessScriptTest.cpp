// Scripts of the headless harness, as the command-line runner plays them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "E2e.h"
#include "HeadlessOptions.h"

namespace {

struct Played {
    int failures;
    std::string out;
    std::string err;
};

class HeadlessScriptTest : public ::testing::Test {
protected:
    // One run of the script from a fresh data home, so every run is a first run.
    static Played play(const std::vector<std::string>& args) {
        support::TempFolder home;
        support::useDataHome(home.path);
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

}  // namespace
