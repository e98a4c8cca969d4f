// What a player finds at the next start: the coins of a battle however it was left, and the game going on
// with a plain line on the screen when its progress cannot be saved. Through the real start-up and the real
// tap path; a second start of the game on the same data folder reads what the first one left.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <memory>

#include "BattlePlay.h"
#include "Constants.h"
#include "E2e.h"
#include "G.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/SaveNotice.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Text.h"
#include "platform/store/LocalStore.h"

namespace {

using e2e::Game;
using headless::Screen;

// The save line on the screen up, or "" when none is shown.
std::string noticeOn(Game& game) {
    const platform::SceneNode* node = game.run().find(SaveNotice::NODE);
    const auto* text = node ? node->getComponent<platform::Text>() : nullptr;
    return text ? text->text() : "";
}

// The shop's coins at the next start: Play on a profile that has played opens the shop.
int coinsAtTheNextStart(Game& game) {
    game.restart();
    game.play();
    EXPECT_TRUE(game.untilScreen(Screen::Shop, 500)) << "a profile that has played starts in the shop";
    return game.state().shopMoney;
}

// Ways of leaving a battle with its coins still in memory only (a high score far above the battle's
// rating, so that no new high score is set).
struct LeaveCase {
    const char* name;
    // Plays on from the wave with coins earned until the battle is left; false when it could not be.
    std::function<bool(Game& game)> leave;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingABattle : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingABattle, KeepsItsCoinsForTheNextStart) {
    Game game;
    game.until([&] { return game.screen() == Screen::Menu; }, 8000);
    G::save()->profile()->score = 99999;
    game.play();
    // The survivor stands where it starts and shoots what comes near.
    ASSERT_TRUE(game.until([&] { return G::save()->profile()->money() > 0; }, 60000));
    ASSERT_TRUE(GetParam().leave(game));
    const int coins = G::save()->profile()->money();
    EXPECT_GT(coins, 0);

    EXPECT_EQ(coinsAtTheNextStart(game), coins);
}

INSTANTIATE_TEST_SUITE_P(
    Saving, LeavingABattle,
    ::testing::Values(
        LeaveCase{"LostWithoutANewHighScoreThenQuit",
                  [](Game& game) {
                      if (!game.untilScreen(Screen::Lost, 60000))
                          return false;
                      EXPECT_FALSE(game.run().find("NewHighScore")->visible);
                      return game.tap("ButtonQuit") && game.screen() == Screen::Menu;
                  }},
        LeaveCase{"QuitFromThePause",
                  [](Game& game) {
                      return game.tap("ButtonPause") && game.tap("ButtonQuit") && game.screen() == Screen::Menu;
                  }},
        LeaveCase{"TheGameClosedMidWave", [](Game& game) { return game.screen() == Screen::Wave; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Saving, SentToTheBackgroundMidWaveTheRecordOnDiskHoldsTheCoinsAtOnce) {
    Game game;
    game.play();
    ASSERT_TRUE(game.until([&] { return G::save()->profile()->money() > 0; }, 60000));
    ASSERT_EQ(game.screen(), Screen::Wave);
    game.run().runtime().simulateFocus(false);
    const std::optional<ProfileData> stored = game.storedProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->storedMoney(), G::save()->profile()->money());
    EXPECT_FALSE(stored->isNewGame);
}

TEST(Saving, WithoutAUserDataFolderTheGamePlaysOnAndTheMenuSaysSoOnce) {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    e2e::App app;
    ASSERT_TRUE(app.until([&] { return app.scene() != nullptr; }, 6000));
    app.frames(1);
    const platform::SceneNode* notice = app.find(SaveNotice::NODE);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getComponent<platform::Text>()->text(), "PROGRESS CANNOT BE SAVED: THERE IS NO DATA FOLDER");

    // The gallery and back: the line was shown; the fresh profile's battle opens with its first wave.
    app.runtime().advanceTime(1500);
    ASSERT_NE(app.find("ButtonCharacters"), nullptr);
    app.tapNode(*app.find("ButtonCharacters"));
    app.frames(1);
    app.runtime().advanceTime(ScreenTaps::OPENING_HOLD_MS);
    ASSERT_NE(app.find("ButtonDone"), nullptr);
    app.tapNode(*app.find("ButtonDone"));
    app.frames(1);
    EXPECT_EQ(app.find(SaveNotice::NODE), nullptr);
    app.runtime().advanceTime(1500);
    ASSERT_NE(app.find("ButtonPlay"), nullptr);
    app.tapNode(*app.find("ButtonPlay"));
    app.frames(2);
    EXPECT_EQ(headless::readBattle().screen, Screen::Wave);
}

// The process's file-size limit at 0 for as long as it lives (ulimit -f 0).
class NoFileSize {
public:
    NoFileSize() {
        ::getrlimit(RLIMIT_FSIZE, &_before);
        const rlimit none{0, _before.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    ~NoFileSize() { ::setrlimit(RLIMIT_FSIZE, &_before); }
    NoFileSize(const NoFileSize&) = delete;
    NoFileSize& operator=(const NoFileSize&) = delete;

private:
    rlimit _before{};
};

// Under a file-size limit of 0 (ulimit -f 0) no save can be written: the game plays on, through the shop's
// closing that used to end it, and the next shop says why once.
TEST(Saving, UnderAFileSizeLimitTheShopsClosingFailsAndTheGamePlaysOnAndSaysWhyOnce) {
    Game game;
    game.until([&] { return game.screen() == Screen::Menu; }, 8000);
    G::save()->profile()->isNewGame = false;
    ASSERT_TRUE(G::save()->push());
    const std::optional<std::vector<std::uint8_t>> before =
        platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read(SaveGameRepository::KEY);
    auto limit = std::make_unique<NoFileSize>();

    game.restart();
    game.frames(1);
    EXPECT_EQ(noticeOn(game), "") << "the record is read, nothing is written at start-up";
    game.play();
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 500));
    EXPECT_EQ(noticeOn(game), "");
    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 500)) << "the game goes on after the shop's failed save";
    ASSERT_TRUE(game.killUntilWaveEnds(60000));
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 3000));
    EXPECT_EQ(noticeOn(game), "PROGRESS CANNOT BE SAVED: A FILE SIZE LIMIT IS SET");
    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 500));
    ASSERT_TRUE(game.killUntilWaveEnds(60000));
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 3000));
    EXPECT_EQ(noticeOn(game), "") << "the same trouble is told once";

    limit.reset();
    EXPECT_EQ(platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read(SaveGameRepository::KEY), before)
        << "the record on disk is the one saved before";
}

}  // namespace
