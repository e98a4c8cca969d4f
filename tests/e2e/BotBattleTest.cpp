// Whole battles played by the headless harness's automatic player through the real start-up and the real
// tap path, with the save record read back from disk at every shop's closing and at the battle's end, and
// what the next start of the game finds.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <sstream>
#include <string>

#include "BattlePlay.h"
#include "Bot.h"
#include "G.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/upgrades/UpgradeDataFactory.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"
#include "platform/runtime/Runtime.h"

namespace {

using headless::Screen;

// A battle that the bot survives for several waves and then loses.
constexpr int SEED = 7;
constexpr int MAX_FRAMES = 200000;

using Flags = std::array<std::array<bool, 8>, 3>;

Flags flagsOf(const ProfileData& profile) {
    Flags flags{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col)
            flags[row][col] = profile.unlocks.at(row).at(col);
    return flags;
}

int priceOf(const Flags& flags) {
    int total = 0;
    for (int row = 0; row < 3; ++row) {
        const auto prices = UpgradeDataFactory::createRowData(row);
        for (int col = 0; col < 8; ++col)
            total += flags[row][col] ? prices[col].price : 0;
    }
    return total;
}

TEST(BotBattle, FightsThroughTheShopToTheLostPanelAndTheRecordHoldsExactlyWhatItBoughtAndEarned) {
    e2e::Game game(SEED);
    headless::Bot bot(game.run(), SEED, 1);
    std::ostringstream lines;

    Screen last = Screen::None;
    int shopOpening = 0;     // the shop's coins when it opened
    int shopLast = 0;        // and on its last frame
    int spent = 0;           // what all the shop visits took
    int shopsClosed = 0;
    int wavesAfterAShop = 0;
    headless::BattleState atPanel;
    for (int frame = 0; frame < MAX_FRAMES && !bot.finished(); ++frame) {
        bot.act(lines);
        game.frames(1);
        const headless::BattleState s = game.state();
        if (s.screen == Screen::Shop) {
            if (last != Screen::Shop)
                shopOpening = s.shopMoney;
            shopLast = s.shopMoney;
        }
        if (last == Screen::Shop && s.screen == Screen::Wave) {
            // The shop saved as it closed: its coins and every flag bought so far, nothing more.
            ++shopsClosed;
            ++wavesAfterAShop;
            spent += shopOpening - shopLast;
            const std::optional<ProfileData> stored = game.storedProfile();
            ASSERT_TRUE(stored) << "a whole record after shop " << shopsClosed;
            EXPECT_EQ(stored->storedMoney(), shopLast) << "shop " << shopsClosed;
            EXPECT_EQ(flagsOf(*stored), bot.bought()) << "shop " << shopsClosed;
            EXPECT_EQ(priceOf(flagsOf(*stored)), spent) << "what was bought is what was paid, shop " << shopsClosed;
        }
        if ((s.screen == Screen::Lost || s.screen == Screen::Won) && last != s.screen)
            atPanel = s;
        last = s.screen;
    }
    ASSERT_TRUE(bot.finished()) << "the battle and the bot's Quit within the frames";
    EXPECT_EQ(game.screen(), Screen::Menu);
    EXPECT_EQ(bot.gamesPlayed(), 1);

    // The battle: the shop after wave 1 with something bought, then at least three more waves.
    EXPECT_EQ(atPanel.screen, Screen::Lost);
    EXPECT_GE(shopsClosed, 3);
    EXPECT_GE(wavesAfterAShop, 3);
    EXPECT_GT(spent, 0) << "the bot bought upgrades";
    EXPECT_EQ(atPanel.wave, 1 + shopsClosed);

    // Its one line, and what the record holds after the battle: the panel's new high score, the coins,
    // the flags bought.
    const std::regex pattern(R"(bot game 1 seed 7 wave (\d+) lost rating (\d+) kills (\d+) coins (\d+) ms \d+\n)");
    std::smatch found;
    const std::string printed = lines.str();
    ASSERT_TRUE(std::regex_match(printed, found, pattern)) << printed;
    EXPECT_EQ(std::stoi(found[1]), atPanel.wave);
    EXPECT_EQ(std::stoi(found[3]), atPanel.kills);
    EXPECT_EQ(std::stoi(found[4]), atPanel.money);
    const std::optional<ProfileData> stored = game.storedProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->score, std::stoi(found[2]));
    EXPECT_EQ(stored->storedMoney(), std::stoi(found[4]));
    EXPECT_EQ(flagsOf(*stored), bot.bought());
    EXPECT_FALSE(stored->isNewGame);
}

// Two battles on a fresh profile, the second rated below the first: its panel sets no new high score, and
// the next start of the game has the coins that the second battle ended with.
TEST(BotBattle, ASecondBattleWithoutANewHighScoreLeavesItsCoinsForTheNextStart) {
    constexpr int seed = 3;
    e2e::Game game(seed);
    std::ostringstream lines;
    {
        headless::Bot bot(game.run(), seed, 2);
        for (int frame = 0; frame < 2 * MAX_FRAMES && !bot.finished(); ++frame) {
            bot.act(lines);
            game.frames(1);
        }
        ASSERT_TRUE(bot.finished());
    }
    const std::regex pattern(R"(bot game (\d) seed 3 wave \d+ \w+ rating (\d+) kills \d+ coins (\d+) ms \d+)");
    std::vector<std::array<int, 2>> battles;  // rating, coins
    const std::string printed = lines.str();
    for (auto it = std::sregex_iterator(printed.begin(), printed.end(), pattern); it != std::sregex_iterator(); ++it)
        battles.push_back({std::stoi((*it)[2]), std::stoi((*it)[3])});
    ASSERT_EQ(battles.size(), 2u) << printed;
    ASSERT_LT(battles[1][0], battles[0][0]) << "the second battle sets no new high score";

    game.restart();
    game.play();
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 500));
    EXPECT_EQ(game.state().shopMoney, battles[1][1]);
    EXPECT_EQ(game.state().highScore, battles[0][0]);
}

}  // namespace
