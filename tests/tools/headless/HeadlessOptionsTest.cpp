/*
 * Feeds argument lists to headless::parseOptions and checks the options that come back, or the
 * std::invalid_argument thrown for a bad list. Accepted lists are checked field by field,
 * including the defaults of options left out. Refused lists form a table run by one parameterised
 * test, which looks for a telling piece of the error text. The last test checks the usage text
 * against a list of flags.
 */
#include "HeadlessOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using headless::parseOptions;

TEST(HeadlessOptions, ReadsEveryOptionAndKeepsTheCapturesInOrder) {
    // The seed's value starts with a dash and must still be read as a value, not as an option.
    const auto o = parseOptions({"--size", "1024x768", "--ms", "5000", "--seed", "-3", "--tap",
                                 "480.5,472@3800", "--drag", "10,20-30,40@100-200", "--hash", "4900",
                                 "--shot", "a@b.png@4000", "--dump", "scene.json@0"});
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_EQ(o.ms, 5000);
    EXPECT_EQ(o.seed, -3);
    ASSERT_EQ(o.taps.size(), 1u);
    EXPECT_FLOAT_EQ(o.taps[0].x, 480.5f);
    EXPECT_EQ(o.taps[0].ms, 3800);
    ASSERT_EQ(o.drags.size(), 1u);
    // In "10,20-30,40@100-200" the drag goes from (10, 20) to (30, 40) between 100 and 200 ms, so
    // y1 and ms1 belong to its end.
    EXPECT_FLOAT_EQ(o.drags[0].y1, 40);
    EXPECT_EQ(o.drags[0].ms1, 200);
    ASSERT_EQ(o.captures.size(), 3u);
    // Captures of all kinds share one list in argument order, not time order: here their times run
    // 4900, 4000, 0.
    EXPECT_EQ(o.captures[0].kind->flag, "--hash");
    EXPECT_EQ(o.captures[0].ms, 4900);
    // A hash takes only a time, so its file stays empty.
    EXPECT_TRUE(o.captures[0].file.empty());
    EXPECT_EQ(o.captures[1].kind->flag, "--shot");
    EXPECT_EQ(o.captures[1].file, "a@b.png");  // the time follows the last '@'
    EXPECT_EQ(o.captures[2].ms, 0);
}

struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    // A fragment the error text must contain, not the whole message, so the wording around it may
    // change.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadArguments. Failures then print the row's name.
void PrintTo(const BadArguments& c, std::ostream* os) {
    *os << c.name;
}

class HeadlessBadOptions : public ::testing::TestWithParam<BadArguments> {};

TEST_P(HeadlessBadOptions, AreRefusedNamingTheArgument) {
    try {
        parseOptions(GetParam().args);
        // Reached only when parseOptions returns normally. An exception of another type passes the
        // catch below and fails the test as well.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Each row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only. To add a refusal, keep the other arguments valid, or the error may come from a
// different rule than the one meant.
INSTANTIATE_TEST_SUITE_P(
    Headless, HeadlessBadOptions,
    ::testing::Values(
        BadArguments{"SizeWithoutX", {"--size", "960by640", "--ms", "1"}, "--size"},
        BadArguments{"ZeroSize", {"--size", "0x640", "--ms", "1"}, "between 1x1"},
        BadArguments{"NoMs", {"--size", "960x640"}, "--ms is required"},
        BadArguments{"NoSize", {"--ms", "10"}, "--size is required"},
        BadArguments{"NegativeMs", {"--size", "9x9", "--ms", "-1"}, "must not be negative"},
        BadArguments{"MissingValue", {"--size", "9x9", "--ms"}, "--ms needs a value"},
        BadArguments{"Unknown", {"--size", "9x9", "--ms", "1", "--bots", "1"}, "unknown option --bots"},
        BadArguments{"HashNotATime", {"--size", "9x9", "--ms", "1", "--hash", "soon"}, "--hash"},
        BadArguments{"ShotWithoutTime", {"--size", "9x9", "--ms", "1", "--shot", "a.png"}, "lacks '@'"},
        BadArguments{"ShotWithoutFile", {"--size", "9x9", "--ms", "1", "--shot", "@5"}, "file name"},
        BadArguments{"DragBackwards", {"--size", "9x9", "--ms", "1", "--drag", "1,1-2,2@9-3"}, "end after"},
        BadArguments{
            "UnknownScene", {"--size", "9x9", "--ms", "1", "--scene", "arena"}, "no development scene"},
        BadArguments{"GamesWithoutBot", {"--size", "9x9", "--ms", "1", "--games", "2"}, "--games needs --bot"},
        BadArguments{"NoGames", {"--size", "9x9", "--bot", "--games", "0"}, "--games must be at least 1"},
        BadArguments{"BotStillNeedsASize", {"--bot"}, "--size is required"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessOptions, ADevelopmentSceneIsNamed) {
    EXPECT_TRUE(parseOptions({"--size", "9x9", "--ms", "1"}).scene.empty());
    EXPECT_EQ(parseOptions({"--size", "9x9", "--ms", "1", "--scene", "survivor"}).scene, "survivor");
}

TEST(HeadlessOptions, TheAutomaticPlayerTakesNoValueAndEndsTheRunItself) {
    const auto plain = parseOptions({"--size", "9x9", "--ms", "1"});
    // Without --bot the game count still defaults to 1, although giving --games explicitly would
    // be refused.
    EXPECT_FALSE(plain.bot);
    EXPECT_EQ(plain.games, 1);

    // No --ms needed; a switch in the middle leaves the next option's value alone.
    const auto o = parseOptions({"--size", "9x9", "--bot", "--seed", "4", "--games", "3"});
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.seed, 4);
    EXPECT_EQ(o.games, 3);
    // Left out in a bot run, the time stays 0; the next check shows that a time given together
    // with --bot is kept.
    EXPECT_EQ(o.ms, 0);
    EXPECT_EQ(parseOptions({"--bot", "--size", "9x9", "--ms", "600000"}).ms, 600000);
}

TEST(HeadlessOptions, HelpNeedsNothingElse) {
    EXPECT_TRUE(parseOptions({"--help"}).help);
    // Help lifts the demand for --ms even when other options are present.
    EXPECT_TRUE(parseOptions({"--size", "9x9", "--help"}).help);
    EXPECT_FALSE(parseOptions({"--size", "9x9", "--ms", "1"}).help);
}

TEST(HeadlessOptions, TheUsageNamesEveryOption) {
    const std::string text = headless::usage();
    // This list is written by hand, so a new option is covered only once its flag is added here.
    for (const char* flag : {"--size", "--ms", "--seed", "--scene", "--bot", "--games", "--tap", "--drag", "--help",
                             "--shot", "--dump", "--hash"}) {
        EXPECT_NE(text.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
