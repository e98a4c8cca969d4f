// The whole battle through the real start-up and the real tap path: from the main menu's Play through
// the waves, the shop and the panels, on the virtual clock, with the save record read back from disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "AssetsSound.h"
#include "Constants.h"
#include "BattlePlay.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/SpeechCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/data/WeaponData.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeDataFactory.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/texture/Texture.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/store/LocalStore.h"
#include "support/ActorCount.h"
#include "support/EnemyDeaths.h"

namespace {

using e2e::Game;
using headless::Screen;

std::string textOf(const platform::SceneNode* node) {
    const auto* text = node ? node->getComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<no text>";
}

platform::SoundPlayer& tracks() {
    return G::sound()->group("tracks");
}

TEST(BattleEndToEnd, AFreshProfilesPlayStartsWaveOneAtOnce) {
    Game game;
    game.play();
    ASSERT_NE(dynamic_cast<BattleScene*>(game.run().scene()), nullptr);
    game.frames(2);

    const headless::BattleState s = game.state();
    EXPECT_EQ(s.screen, Screen::Wave);
    EXPECT_EQ(s.wave, 1);
    EXPECT_EQ(textOf(game.run().find("wave")), "WAVE 1/20");
    ASSERT_TRUE(s.survivor);
    EXPECT_NEAR(s.survivor->x, 480, 1);
    EXPECT_NEAR(s.survivor->y, 320, 1);
    EXPECT_EQ(s.survivor->weapon, "Pistol");
    EXPECT_EQ(s.survivor->maxHealth, 1);
    EXPECT_EQ(entitiesWith(ClassKey::of<SpeechCom>()), 1) << "the survivor's quip";
    EXPECT_TRUE(tracks().isPlaying(AssetsSound::BACKING));
    EXPECT_FALSE(tracks().isPlaying(AssetsSound::MENUS));
    EXPECT_EQ(game.run().find("ButtonPlay"), nullptr) << "the menu has gone";

    // The new-game flag is cleared in memory only: nothing is saved by starting.
    EXPECT_FALSE(G::save()->profile()->isNewGame);
    ASSERT_TRUE(game.storedProfile());
    EXPECT_TRUE(game.storedProfile()->isNewGame);
}

TEST(BattleEndToEnd, AWaveWonLeadsToTheShopWhoseBuysAreSavedOnFightAndTheNextWaveHasThem) {
    Game game;
    game.until([&] { return game.screen() == Screen::Menu; }, 8000);
    G::save()->profile()->setMoney(400);  // coins from earlier battles, in memory
    game.play();
    ASSERT_TRUE(game.steerUntil(Screen::Shop, 90000)) << "the tapper survives wave 1";

    const int earned = G::save()->profile()->money() - 400;
    EXPECT_GT(earned, 0) << "coins for the wave's kills";
    EXPECT_EQ(game.state().shopMoney, 400 + earned);
    EXPECT_EQ(game.storedProfile()->storedMoney(), 0) << "nothing saved before the shop closes";
    EXPECT_EQ(game.run().find("wave"), nullptr) << "the display is hidden";
    EXPECT_TRUE(tracks().isPlaying(AssetsSound::MENUS));

    // Two taps on Buy in one frame buy the first pistol upgrade, then the next one, each once.
    ASSERT_TRUE(game.doubleTap("btn_buy"));
    EXPECT_EQ(game.state().shopMoney, 400 + earned - 25 - 50);
    ASSERT_TRUE(game.doubleTap("btn_fight"));
    EXPECT_EQ(game.screen(), Screen::Shop) << "the shop stays for the next update and 0.1 s";
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 500));

    const headless::BattleState s = game.state();
    EXPECT_EQ(s.wave, 2);
    EXPECT_EQ(textOf(game.run().find("wave")), "WAVE 2/20");
    EXPECT_EQ(s.money, 400 + earned - 75);
    ASSERT_TRUE(s.survivor);
    const WeaponData& pistol = *ActorServices::player->get<WeaponCom>()->data;
    EXPECT_EQ(pistol.damage, 8 + 2);
    EXPECT_DOUBLE_EQ(pistol.fireRate, 1.25 + 0.25);
    EXPECT_TRUE(tracks().isPlaying(AssetsSound::BACKING));

    // The record on disk: exactly the coins left and the two upgrades bought.
    std::optional<ProfileData> stored = game.storedProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->storedMoney(), 400 + earned - 75);
    EXPECT_FALSE(stored->isNewGame);
    const std::vector<std::vector<bool>> bought = {
        {true, true, false, false, false, false, false, false},
        std::vector<bool>(8, false),
        std::vector<bool>(8, false),
    };
    EXPECT_EQ(stored->unlocks, bought);

    // Fighting on: the next wave plays.
    game.steerUntil(Screen::Shop, 8000);
    EXPECT_EQ(game.state().wave, 2);
}

// The rating the panel shows for the battle's numbers now.
int ratingNow(const headless::BattleState& s) {
    return (8 * s.wave + s.kills + 5 * s.noDamageRounds + s.pickups) * 10;
}

TEST(BattleEndToEnd, ASurvivorWhoDiesEndsTheBattleOnTheLostPanelWithItsRatingAndTheHighScoreOnDisk) {
    Game game;
    game.play();
    // The survivor stands where it starts until a zombie reaches it.
    ASSERT_TRUE(game.until([&] { return !game.state().survivor; }, 60000));
    const int diedAt = game.run().runtime().getTimer();
    ASSERT_TRUE(game.untilScreen(Screen::Lost, 3000));
    EXPECT_NEAR(game.run().runtime().getTimer() - diedAt, 2000, 40) << "the panel starts 2 s after the death";

    const headless::BattleState s = game.state();
    EXPECT_EQ(s.wave, 1);
    EXPECT_EQ(textOf(game.run().find("Wave")), "1");
    EXPECT_EQ(textOf(game.run().find("Kills")), std::to_string(s.kills));
    EXPECT_EQ(textOf(game.run().find("Rating")), std::to_string(ratingNow(s)));
    EXPECT_TRUE(game.run().find("NewHighScore")->visible);
    EXPECT_TRUE(tracks().isPlaying(AssetsSound::MENUS));
    EXPECT_FALSE(tracks().isPlaying(AssetsSound::BACKING));

    // The new high score is on disk at once, with the coins of the kills.
    std::optional<ProfileData> stored = game.storedProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->score, ratingNow(s));
    EXPECT_EQ(stored->storedMoney(), 2 * s.kills);
    EXPECT_FALSE(stored->isNewGame);

    // New Game, twice, and Quit in the same frame: one new battle, which opens with the shop.
    const headless::Target quit = *s.target("ButtonQuit");
    game.run().runtime().pointerDown(s.target("ButtonNewGame")->x, s.target("ButtonNewGame")->y);
    game.run().runtime().pointerUp(s.target("ButtonNewGame")->x, s.target("ButtonNewGame")->y);
    game.doubleTap("ButtonNewGame");
    game.tapPixel(quit.x, quit.y);
    game.frames(2);
    EXPECT_NE(dynamic_cast<BattleScene*>(game.run().scene()), nullptr);
    EXPECT_EQ(game.screen(), Screen::Shop);
    EXPECT_EQ(game.state().shopMoney, 2 * s.kills);
    EXPECT_EQ(game.state().kills, 0) << "a new battle's counters";
    EXPECT_EQ(game.run().find("GameOverUi"), nullptr) << "the old battle has gone";

    // Its Fight starts wave 1 with a quip.
    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 200));
    EXPECT_EQ(game.state().wave, 1);
    EXPECT_EQ(entitiesWith(ClassKey::of<SpeechCom>()), 1);
}

TEST(BattleEndToEnd, TheLastWaveEndsOnTheWonPanelWithItsRatingAndTheHighScoreOnDisk) {
    Game game;
    game.play();
    ASSERT_TRUE(game.killUntilWaveEnds(60000));
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 3000));
    // Through the test seam: the director is brought to its 19th wave, so that Fight starts the last.
    BattleServices::waves()->data().currentWave = 19;
    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 300));
    EXPECT_EQ(textOf(game.run().find("wave")), "WAVE 20/20");
    EXPECT_EQ(game.state().noDamageRounds, 1) << "wave 1 went without damage";

    ASSERT_TRUE(game.killUntilWaveEnds(240000));
    EXPECT_EQ(game.screen(), Screen::Wave) << "2 s before the wave's end is told";
    ASSERT_TRUE(game.untilScreen(Screen::Won, 2100));
    const headless::BattleState s = game.state();
    EXPECT_EQ(s.wave, 20);
    EXPECT_EQ(s.noDamageRounds, 1) << "the last wave is not counted";
    EXPECT_GE(ratingNow(s), 1600);
    EXPECT_EQ(textOf(game.run().find("Rating")), std::to_string(ratingNow(s)));
    EXPECT_FALSE(s.survivor) << "the survivor left with the wave";
    EXPECT_FALSE(BattleServices::actorSpace()->isVisible());
    EXPECT_FALSE(BattleServices::actorSpace()->isActive());
    EXPECT_EQ(game.run().find("shop"), nullptr) << "no shop after the last wave";
    std::optional<ProfileData> stored = game.storedProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->score, ratingNow(s));

    // Quit: the main menu with the new high score.
    ASSERT_TRUE(game.tap("ButtonQuit"));
    EXPECT_NE(dynamic_cast<MainMenuScene*>(game.run().scene()), nullptr);
    game.frames(1);
    EXPECT_EQ(textOf(game.run().find("HighScore")), "HIGH SCORE " + std::to_string(ratingNow(s)));
    EXPECT_EQ(BattleServices::actorSpace(), nullptr) << "the battle has stopped";
}

// Where every body of the actor engine is.
std::vector<std::pair<double, double>> places(const headless::BattleState& s) {
    std::vector<std::pair<double, double>> found;
    for (const headless::Actor& actor : s.actors)
        if (actor.hasBody)
            found.emplace_back(actor.x, actor.y);
    return found;
}

TEST(BattleEndToEnd, PauseFreezesTheWorldAndResumeRestartsItAQuarterSecondLater) {
    Game game;
    game.play();
    game.until([&] { return !game.state().of(headless::Actor::Role::Enemy).empty(); }, 20000);
    game.steerUntil(Screen::Shop, 1000);  // enemies on their way, the survivor walking
    ASSERT_EQ(game.screen(), Screen::Wave);

    ASSERT_TRUE(game.tap("ButtonPause"));
    ASSERT_EQ(game.screen(), Screen::Paused);
    const auto frozen = places(game.state());
    game.frames(60);
    EXPECT_EQ(places(game.state()), frozen) << "nothing moves while paused";
    EXPECT_FALSE(BattleServices::actorSpace()->isActive());
    EXPECT_FLOAT_EQ(BattleServices::actorSpace()->root()->alpha, 0) << "the world faded out";
    EXPECT_EQ(game.run().find("wave"), nullptr) << "the display is hidden";
    EXPECT_EQ(game.state().target("ButtonPause"), nullptr);

    // Resume twice: one restart, 0.25 s later; the world fades back in.
    ASSERT_TRUE(game.doubleTap("ButtonResume"));
    EXPECT_EQ(game.screen(), Screen::Wave);
    EXPECT_NE(game.run().find("wave"), nullptr);
    game.frames(13);
    EXPECT_EQ(places(game.state()), frozen) << "still standing within the quarter second";
    game.frames(3);
    EXPECT_TRUE(BattleServices::actorSpace()->isActive());
    game.frames(3);
    EXPECT_NE(places(game.state()), frozen);
    EXPECT_FLOAT_EQ(BattleServices::actorSpace()->root()->alpha, 1);

    // A pause within the quarter second after Resume leaves the battle paused.
    ASSERT_TRUE(game.tap("ButtonPause"));
    ASSERT_TRUE(game.tap("ButtonResume"));
    game.frames(5);
    ASSERT_TRUE(game.tap("ButtonPause"));
    game.frames(30);
    EXPECT_EQ(game.screen(), Screen::Paused);
    EXPECT_FALSE(BattleServices::actorSpace()->isActive());
}

// The weapon box at the top right is a button: a tap on it reloads early and leaves the survivor where it
// stands, and so does a press on it that is dragged over the floor before it is let go; a tap beside it,
// under the top bar, walks the survivor there.
TEST(BattleEndToEnd, ATapOnTheWeaponBoxReloadsAndLeavesTheSurvivorWhereItStands) {
    Game game;
    game.play();
    // The survivor stands at the centre (no touch yet) and fires at the first enemies of wave 1.
    ASSERT_TRUE(game.until(
        [&] {
            const headless::BattleState s = game.state();
            return s.survivor && s.survivor->rounds > 0 && s.survivor->rounds < s.survivor->magazine;
        },
        30000));
    const headless::Survivor before = *game.state().survivor;
    auto stillThere = [&](const char* after) {
        ASSERT_TRUE(game.state().survivor);
        EXPECT_NEAR(game.state().survivor->x, before.x, 0.5) << after;
        EXPECT_NEAR(game.state().survivor->y, before.y, 0.5) << after;
    };
    game.tapPixel(812, 32);  // the weapon box's first tile, at 960 by 640
    EXPECT_EQ(textOf(game.run().find("rounds")), "-") << "reloading";
    game.frames(30);
    stillThere("a tap on the weapon box");

    platform::Runtime& runtime = game.run().runtime();
    runtime.pointerDown(812, 32);
    for (float y = 40; y <= 400; y += 40) {
        runtime.pointerMove(812 - y, y);
        game.frames(1);
    }
    runtime.pointerUp(412, 400);
    game.frames(20);
    stillThere("a press on the weapon box dragged over the floor");

    game.tapPixel(740, 32);  // left of the box, on the top bar
    game.frames(30);
    ASSERT_TRUE(game.state().survivor);
    EXPECT_GT(game.state().survivor->x, before.x + 20);
    EXPECT_LT(game.state().survivor->y, before.y - 20);
}

TEST(BattleEndToEnd, LosingFocusMidWaveHoldsTheBattleItsTimersAndItsSoundsUntilFocusReturns) {
    Game game;
    game.play();
    // The survivor dies where it stands; focus goes within the 2 s before the lost panel.
    ASSERT_TRUE(game.until([&] { return !game.state().survivor; }, 60000));
    game.frames(30);
    const auto frozen = places(game.state());
    game.run().runtime().simulateFocus(false);
    game.run().runtime().advanceTime(5000);
    EXPECT_EQ(places(game.state()), frozen);
    EXPECT_EQ(game.screen(), Screen::Wave) << "the panel's timer waits for the game to come back";
    EXPECT_FALSE(tracks().isPlaying(AssetsSound::MENUS));

    game.run().runtime().simulateFocus(true);
    ASSERT_TRUE(game.untilScreen(Screen::Lost, 2000));
    EXPECT_TRUE(tracks().isPlaying(AssetsSound::MENUS));
}

TEST(BattleEndToEnd, TheMusicAndSoundSwitchesHoldAcrossTheShopAndTheNextBattle) {
    Game game;
    game.play();
    game.frames(10);
    ASSERT_TRUE(game.tap("ButtonPause"));
    ASSERT_TRUE(game.tap("music"));
    ASSERT_TRUE(game.tap("sound"));
    EXPECT_FALSE(G::isMusicAllowed);
    EXPECT_EQ(G::sound()->masterVolume(), 0);
    ASSERT_TRUE(game.tap("ButtonResume"));
    game.run().runtime().advanceTime(3500);
    EXPECT_EQ(tracks().masterVolume(), 0) << "the music faded out and stays out";

    // The shop after the wave, the next wave: the music plays on at volume 0, the sound stays off.
    ASSERT_TRUE(game.killUntilWaveEnds(60000));
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 3000));
    EXPECT_EQ(tracks().masterVolume(), 0);
    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 300));
    game.run().runtime().advanceTime(2500);
    EXPECT_TRUE(tracks().isPlaying(AssetsSound::BACKING));
    EXPECT_EQ(tracks().masterVolume(), 0);
    EXPECT_EQ(G::sound()->masterVolume(), 0);

    // The switches show what holds when the overlay opens again, and hold into a new battle.
    ASSERT_TRUE(game.tap("ButtonPause"));
    EXPECT_EQ(game.run().find("music")->getComponent<platform::Image>()->texture()->name(), "ToggleOff");
    EXPECT_EQ(game.run().find("sound")->getComponent<platform::Image>()->texture()->name(), "ToggleOff");
    ASSERT_TRUE(game.tap("ButtonQuit"));
    ASSERT_EQ(game.screen(), Screen::Menu);
    game.play();
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 200));
    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 300));
    game.run().runtime().advanceTime(2500);
    EXPECT_EQ(tracks().masterVolume(), 0);
    EXPECT_EQ(G::sound()->masterVolume(), 0);
}

TEST(BattleEndToEnd, APauseWhenAWaveEndsGivesWayToTheShopAndTheNextWaveIsSeenAndPausable) {
    Game game;
    game.play();
    ASSERT_TRUE(game.killUntilWaveEnds(60000));
    ASSERT_TRUE(game.tap("ButtonPause"));  // within the 2 s before the wave's end is told
    ASSERT_EQ(game.screen(), Screen::Paused);
    ASSERT_TRUE(game.untilScreen(Screen::Shop, 2500));
    EXPECT_EQ(BattleServices::subScenes()->current(), nullptr) << "the overlay closed";

    ASSERT_TRUE(game.tap("btn_fight"));
    ASSERT_TRUE(game.untilScreen(Screen::Wave, 300));
    EXPECT_TRUE(BattleServices::actorSpace()->isActive());
    EXPECT_FLOAT_EQ(BattleServices::actorSpace()->root()->alpha, 1) << "the world is seen";
    EXPECT_NE(game.run().find("wave"), nullptr) << "and the display over it";
    ASSERT_TRUE(game.tap("ButtonPause"));
    EXPECT_EQ(game.screen(), Screen::Paused);
}

TEST(BattleEndToEnd, APauseAfterTheSurvivorsDeathGivesWayToTheLostPanel) {
    Game game;
    game.play();
    ASSERT_TRUE(game.until([&] { return !game.state().survivor; }, 60000));
    ASSERT_TRUE(game.tap("ButtonPause"));
    ASSERT_EQ(game.screen(), Screen::Paused);
    ASSERT_TRUE(game.untilScreen(Screen::Lost, 2500));
    EXPECT_EQ(BattleServices::subScenes()->current(), nullptr) << "the overlay closed";
    ASSERT_TRUE(game.tap("ButtonQuit"));
    EXPECT_NE(dynamic_cast<MainMenuScene*>(game.run().scene()), nullptr);
}

// What a kill between any two frames of a battle would leave on disk: the record read back after every
// frame is always a whole one, the one saved last, and it changes only when the battle saves (a lost
// panel as it starts, new high score or not, and the shop's closing). A kill in the middle of a save leaves
// the old record or the new one whole by the store's atomic replace (tests/platform/store).
TEST(BattleEndToEnd, AfterEveryFrameTheRecordOnDiskIsTheLastSavedOneWhole) {
    Game game;
    const platform::LocalStore store = platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH);
    std::optional<std::vector<std::uint8_t>> last;
    std::vector<ProfileData> saved;
    auto check = [&]() {
        const std::optional<std::vector<std::uint8_t>> now = store.read(SaveGameRepository::KEY);
        if (now != last) {
            std::optional<ProfileData> profile = game.storedProfile();
            EXPECT_TRUE(profile) << "a whole record at " << game.run().runtime().getTimer() << " ms";
            if (profile)
                saved.push_back(*profile);
            last = now;
        }
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(store.folder(), none))
            EXPECT_EQ(entry.path().filename().string().rfind(".save.tmp", 0), std::string::npos);
        return false;
    };
    auto framesChecked = [&](int ms) { game.until(check, ms); };

    game.until([&] { return check() || game.screen() == Screen::Menu; }, 8000);
    G::save()->profile()->setMoney(400);
    game.play();
    // The survivor stands still and dies; the lost panel saves the new high score with the coins.
    game.until([&] { return check() || game.screen() == Screen::Lost; }, 60000);
    const int kills = game.state().kills;
    framesChecked(500);
    // New Game opens the shop; a buy and Fight: the shop saves as it closes.
    ASSERT_TRUE(game.tap("ButtonNewGame"));
    ASSERT_EQ(game.screen(), Screen::Shop);
    ASSERT_TRUE(game.tap("btn_buy"));
    framesChecked(500);
    ASSERT_TRUE(game.tap("btn_fight"));
    framesChecked(3000);
    // The survivor stands still and dies again: the second lost panel saves the coins too.
    game.until([&] { return check() || game.screen() == Screen::Lost; }, 60000);
    const int coinsAtTheSecondPanel = G::save()->profile()->money();
    const int secondRating = ratingNow(game.state());
    framesChecked(500);

    ASSERT_EQ(saved.size(), 4u) << "the first start's record, the high score, the shop, the second panel";
    EXPECT_EQ(saved[0].score, 0);
    EXPECT_GT(saved[1].score, 0);
    EXPECT_EQ(saved[1].storedMoney(), 400 + 2 * kills) << "the coins saved with the score";
    EXPECT_EQ(saved[2].score, saved[1].score);
    EXPECT_EQ(saved[2].storedMoney(), saved[1].storedMoney() - 25);
    EXPECT_TRUE(saved[2].unlocks[0][0]);
    EXPECT_EQ(saved[3].storedMoney(), coinsAtTheSecondPanel);
    EXPECT_GT(saved[3].storedMoney(), saved[2].storedMoney()) << "the second battle's kills";
    EXPECT_EQ(saved[3].score, std::max(saved[2].score, secondRating));
    EXPECT_TRUE(saved[3].unlocks[0][0]);
}

// What the profile holds, in coins: its money and the prices of the upgrades it has bought.
int worth(ProfileData& profile) {
    int total = profile.storedMoney();
    for (int row = 0; row < 3; ++row) {
        const std::vector<UpgradeData> prices = UpgradeDataFactory::createRowData(row);
        for (int col = 0; col < 8; ++col)
            total += profile.unlocks[row][col] ? prices[col].price : 0;
    }
    return total;
}

// Taps anywhere, single and double, on the buttons of whatever screen is up and anywhere else, through
// every transition (menu, waves, pause, shop, panels, the gallery): nothing breaks, the profile's worth
// never falls, the shop's closing neither makes nor loses a coin, and the record on disk stays whole.
TEST(BattleEndToEnd, TapsAnywhereThroughEveryTransitionBreakNothingAndLoseOrMakeNoMoney) {
    Game game(3);
    game.until([&] { return game.screen() == Screen::Menu; }, 8000);
    G::save()->profile()->setMoney(3000);
    std::uint32_t random = 12345;
    auto next = [&random]() {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        return random;
    };
    std::set<Screen> seen;
    int wavesEnded = 0;
    int lastWorth = worth(*G::save()->profile());
    Screen lastScreen = game.screen();
    const float w = static_cast<float>(game.run().runtime().stage().stageWidth());
    const float h = static_cast<float>(game.run().runtime().stage().stageHeight());
    for (int frame = 0; frame < 12000; ++frame) {
        const headless::BattleState s = game.state();
        seen.insert(s.screen);
        if (s.screen == Screen::Wave && frame % 16 == 0)
            game.steer();
        // Now and then the wave's enemies die through the test seam, so that waves end under the taps too.
        if (frame % 2000 >= 1000 && frame % 2000 < 1400)
            killEveryEnemy();
        if (next() % 3 == 0) {
            float x = static_cast<float>(next() % 10000) / 10000.0f * w;
            float y = static_cast<float>(next() % 10000) / 10000.0f * h;
            // Within a wave the buttons (pause, reload) are tapped now and then, elsewhere often.
            const bool onAButton = s.screen == Screen::Wave ? next() % 40 == 0 : next() % 5 < 2;
            if (!s.targets.empty() && onAButton) {
                const headless::Target& t = s.targets[next() % s.targets.size()];
                x = t.x;
                y = t.y;
            }
            const int taps = next() % 5 == 0 ? 2 : 1;
            for (int i = 0; i < taps; ++i) {
                game.run().runtime().pointerDown(x, y);
                game.run().runtime().pointerUp(x, y);
            }
        }
        game.frames(1);

        const Screen now = game.screen();
        wavesEnded += lastScreen == Screen::Wave && now == Screen::Shop ? 1 : 0;
        const int nowWorth = worth(*G::save()->profile());
        ASSERT_GE(nowWorth, lastWorth) << "coins lost at frame " << frame;
        if (lastScreen == Screen::Shop && now != Screen::Shop && now != Screen::Paused) {
            EXPECT_EQ(nowWorth, lastWorth) << "the shop's closing at frame " << frame;
        }
        lastWorth = nowWorth;
        lastScreen = now;
    }
    EXPECT_GT(wavesEnded, 0);
    for (Screen screen : {Screen::Menu, Screen::Gallery, Screen::Wave, Screen::Paused, Screen::Shop, Screen::Lost})
        EXPECT_TRUE(seen.count(screen)) << headless::screenName(screen);
    EXPECT_TRUE(game.storedProfile()) << "a whole record on disk";
}

}  // namespace
