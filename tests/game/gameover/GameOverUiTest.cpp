// The game-over panel on the battle's interface root: empty until it starts, then the battle's numbers and
// rating, the high score recorded only when beaten, the record saved as the panel starts, the pulses, and
// Quit and New Game once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetsSound.h"
#include "G.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/Texture.h"
#include "platform/tween/Tweener.h"
#include "support/GTestAccess.h"
#include "support/MemorySaveStore.h"
#include "support/TestWorld.h"

namespace {

// The order of the fields matters, as the tests fill them by position: {20, 310, 19, 25} is wave
// 20, 310 kills, 19 rounds without damage and 25 pickups.
struct Numbers {
    int wave, kills, noDamageRounds, pickups;
};

// A started battle with its two spaces, its numbers and a panel on its interface root.
struct Ending {
    // The default numbers rate 1350, which beats the zero score of a fresh profile, so a test that
    // takes them as they are also gets the high-score badge.
    explicit Ending(Numbers numbers = {6, 73, 2, 4}) {
        world.startUp();
        battleRoot = platform::SceneNode::create("Battle");
        world.engine().root().addChild(battleRoot);
        // A profile that has played opens its battle with the shop: the world stands still behind it.
        world.save().profile()->isNewGame = false;
        context = std::make_unique<BattleContext>(battleRoot);
        context->start();
        for (AbstractSpace* space : {&actors, &hud})
            space->init();
        // Two bare spaces are registered as the battle's own, by plain pointer to members of this
        // object. A test can then read from them whether the panel hid or paused the battle.
        GTestAccess::setBattleActorSpace(&actors);
        GTestAccess::setBattleUiSpace(&hud);
        // Written after the battle has started, so nothing the start sets can replace the numbers
        // the panel is going to read.
        BattleServices::waves()->data().currentWave = numbers.wave;
        BattleServices::kills = numbers.kills;
        BattleServices::noDamageRounds = numbers.noDamageRounds;
        BattleServices::pickups = numbers.pickups;
        // Set to true so that finding it false after start() can only be the panel's doing.
        PlayerDamagedSystem::isAlive = true;
        panel = std::make_shared<GameOverUi>(*context->uiRoot());
        // Whether the battle had stopped is noted inside the callback. Looking after the tap would
        // only show that it stopped at some time, not that it stopped first.
        panel->onQuit = [this]() { quits.push_back(stoppedNow()); };
        panel->onReplay = [this]() { replays.push_back(stoppedNow()); };
    }
    // The panel goes first because it hangs on the context's interface root. The context is
    // dropped here by hand while both spaces still live; left to the members' reverse order, the
    // spaces would be destroyed before it.
    ~Ending() {
        panel.reset();
        context.reset();
        battleRoot->removeFromParent();
    }

    // A stopped context has no interface root. The context itself must still exist, as the pointer
    // is not checked.
    bool stoppedNow() const { return context->uiRoot() == nullptr; }
    // Throws rather than returning null, so a missing node fails the running test with its name in
    // the message and callers can use the reference directly.
    platform::SceneNode& node(const char* name) {
        platform::SceneNode* found = world.find(name);
        if (!found)
            throw std::runtime_error(std::string("no node ") + name);
        return *found;
    }
    // A node without an image, or an image without a texture, leads to a failed comparison in the
    // caller instead of a null dereference.
    static std::string imageOf(const platform::SceneNode& node) {
        const auto* image = node.getComponent<platform::Image>();
        return image && image->texture() ? image->texture()->name() : "";
    }

    // Declared first and so destroyed last: the nodes, the context and the panel are all made
    // within this world.
    TestWorld world;
    platform::SceneNodePtr battleRoot;
    std::unique_ptr<BattleContext> context;
    // The layers have to stand before the spaces, whose initialisers take them.
    platform::SceneNodePtr actorLayer = platform::SceneNode::create("Actors");
    platform::SceneNodePtr hudLayer = platform::SceneNode::create("Hud");
    AbstractSpace actors{actorLayer};
    AbstractSpace hud{hudLayer};
    std::shared_ptr<GameOverUi> panel;
    std::vector<bool> quits;  // whether the battle had stopped at each call
    std::vector<bool> replays;
};

TEST(GameOverUi, APanelJoinsItsParentAtOnceAndStaysEmptyUntilItStarts) {
    Ending e;
    platform::SceneNode& root = e.panel->root();
    EXPECT_EQ(root.parent(), e.context->uiRoot());
    EXPECT_EQ(root.name, GameOverUi::ROOT);
    EXPECT_TRUE(root.tappable);
    EXPECT_TRUE(root.tappableChildren);
    EXPECT_EQ(root.numChildren(), 0u);
    EXPECT_TRUE(PlayerDamagedSystem::isAlive);
    EXPECT_TRUE(e.actors.isVisible());
}

TEST(GameOverUi, TheLostPanelShowsTheBattlesNumbersOverItsCaptionsAndHidesTheBattle) {
    Ending e;
    // The battle's track is made to play first, so the check that it is silent afterwards proves
    // that start() replaced it.
    G::sound()->group("tracks").playLoop(AssetsSound::BACKING);
    e.panel->start();

    EXPECT_TRUE(G::sound()->group("tracks").isPlaying(AssetsSound::MENUS));
    EXPECT_FALSE(G::sound()->group("tracks").isPlaying(AssetsSound::BACKING));
    EXPECT_FALSE(PlayerDamagedSystem::isAlive);
    EXPECT_FALSE(e.actors.isVisible());
    EXPECT_FALSE(e.hud.isVisible());
    EXPECT_TRUE(e.actors.isActive()) << "only hidden: the battle goes on behind the panel";
    EXPECT_TRUE(e.hud.isActive());

    platform::SceneNode& root = e.panel->root();
    ASSERT_EQ(root.numChildren(), 2u);
    const platform::SceneNode& background = *root.childAt(0);
    EXPECT_EQ(Ending::imageOf(background), "Container");
    EXPECT_FLOAT_EQ(background.x, 240);
    EXPECT_FLOAT_EQ(background.y, 160);

    const platform::SceneNode& numbers = *background.childByName(GameOverUi::NUMBERS);
    EXPECT_FLOAT_EQ(numbers.x, 0);
    EXPECT_FLOAT_EQ(numbers.y, -14);
    struct Row {
        const char* name;
        float y;
        const char* text;
    };
    const Row rows[] = {{"Wave", -67, "6"},
                        {"Kills", -52, "73"},
                        {"NoDamageRounds", -36, "2"},
                        {"Pickups", -21, "4"},
                        {"Rating", 0, "1350"}};  // (48 + 73 + 10 + 4) × 10
    // Five texts and the badge after them. This has to be an ASSERT, because the lines below
    // dereference children by index up to 5.
    ASSERT_EQ(numbers.numChildren(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        const platform::SceneNode& number = *numbers.childAt(i);
        EXPECT_EQ(number.name, rows[i].name);
        EXPECT_FLOAT_EQ(number.x, 0);
        EXPECT_FLOAT_EQ(number.y, rows[i].y);
        EXPECT_FLOAT_EQ(number.scaleX, 0.5f);
        EXPECT_FLOAT_EQ(number.scaleY, 0.5f);
        const auto* text = number.getComponent<platform::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), rows[i].text);
        EXPECT_EQ(text->renderer().hAlign, platform::HAlign::Centre);
        EXPECT_EQ(text->renderer().vAlign, platform::VAlign::Middle);
        EXPECT_NE(text->renderer().font, nullptr);
    }
    const platform::SceneNode& badge = *numbers.childAt(5);
    EXPECT_EQ(Ending::imageOf(badge), "NewHighScore");
    EXPECT_FLOAT_EQ(badge.x, 0);
    EXPECT_FLOAT_EQ(badge.y, 48);

    const platform::SceneNode& buttons = *root.childAt(1);
    EXPECT_EQ(buttons.name, GameOverUi::BUTTONS);
    EXPECT_FLOAT_EQ(buttons.x, 192);
    EXPECT_FLOAT_EQ(buttons.y, 228);
    EXPECT_TRUE(buttons.tappable);
    ASSERT_EQ(buttons.numChildren(), 2u);
    const char* images[] = {"ButtonQuit", "ButtonNewGame"};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(Ending::imageOf(*buttons.childAt(k)), images[k]);
        // The buttons stand 92 apart: Quit at 0 and New Game at 92.
        EXPECT_FLOAT_EQ(buttons.childAt(k)->x, 92.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(buttons.childAt(k)->y, 0);
        EXPECT_TRUE(buttons.childAt(k)->tappable);
    }
}

TEST(GameOverUi, TheRatingBecomesTheHighScoreOnlyWhenItBeatsTheOldOneAndTheCoinsAreSavedEitherWay) {
    struct Case {
        const char* what;
        Numbers numbers;
        bool winner;
        int oldScore;
        int rating;
        bool beaten;
    };
    // The rating is (8 × wave + kills + 5 × rounds without damage + pickups) × 10. The last case
    // gives (160 + 310 + 95 + 25) × 10 = 5900. Winning adds no points: wave 20 alone gives 160 ×
    // 10 = 1600. The equal score and the one a point lower (79 against 80) pin the comparison as
    // strictly greater.
    const Case cases[] = {
        {"a fresh profile", {6, 73, 2, 4}, false, 0, 1350, true},
        {"an equal score", {6, 73, 2, 4}, false, 1350, 1350, false},
        {"a higher score", {6, 73, 2, 4}, false, 2000, 1350, false},
        {"one point above", {1, 0, 0, 0}, false, 79, 80, true},
        {"a won battle", {20, 0, 0, 0}, true, 0, 1600, true},
        {"a won battle with everything", {20, 310, 19, 25}, true, 1500, 5900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a battle of its own, since a panel starts only once and the profile
        // keeps the score of the case before.
        Ending e(c.numbers);
        ProfileData& profile = *G::save()->profile();
        profile.score = c.oldScore;
        profile.setMoney(345);  // the coins of the battle, in memory so far
        // Counted after the profile has been changed, so that only writes made by start() make up
        // the difference.
        const int writes = e.world.store().writeCount;
        e.panel->isWinner = c.winner;
        e.panel->start();
        // The counts below guard this: a repeated start would show as more than two children or a
        // second write.
        e.panel->start();  // a second start does nothing more

        EXPECT_EQ(Ending::imageOf(*e.panel->root().childAt(0)), c.winner ? "GameCompleteContainer" : "Container");
        EXPECT_EQ(e.panel->root().numChildren(), 2u);
        EXPECT_EQ(e.node("Rating").getComponent<platform::Text>()->text(), std::to_string(c.rating));
        // The badge is in the tree even when the old score stands; only its visible flag tells the
        // two outcomes apart.
        EXPECT_EQ(e.node("NewHighScore").visible, c.beaten);
        EXPECT_EQ(profile.score, c.beaten ? c.rating : c.oldScore);
        EXPECT_EQ(e.world.store().writeCount, writes + 1) << "one push, new high score or not";

        // What the store holds now, read as the next start of the game reads it.
        SaveGameRepository stored(&e.world.store());
        stored.init();
        stored.selectProfile(0);
        // The old score was set in memory only, so reading 1350 or 2000 back in the unbeaten cases
        // shows that the push carries the whole profile and not just a new high score.
        EXPECT_EQ(stored.profile()->score, c.beaten ? c.rating : c.oldScore);
        EXPECT_EQ(stored.profile()->money(), 345);
    }
}

TEST(GameOverUi, QuitAndNewGameStopTheBattleThenCallBackOnceAndOnlyOneOfThem) {
    for (const char* first : {"ButtonQuit", "ButtonNewGame"}) {
        SCOPED_TRACE(first);
        Ending e;
        e.panel->start();
        e.world.advanceTime(600);
        // Both buttons are looked up before the tap, because afterwards the panel is out of the
        // scene and a search by name would not find them. The references stay good while e.panel
        // holds the panel.
        platform::SceneNode& tapped = e.node(first);
        platform::SceneNode& other = e.node(std::string(first) == "ButtonQuit" ? "ButtonNewGame" : "ButtonQuit");
        // Silences everything first, so the sound found playing below comes from the tap.
        G::sound()->stopAll();
        e.world.tapNode(tapped);

        EXPECT_TRUE(G::sound()->isPlaying(AssetsSound::IMPACTFLESH1));
        EXPECT_EQ(e.panel->root().parent(), nullptr) << "the panel left the scene with the battle";
        // References, not copies: the checks after the second round of taps must see any call
        // added since.
        const std::vector<bool>& called = std::string(first) == "ButtonQuit" ? e.quits : e.replays;
        const std::vector<bool>& notCalled = std::string(first) == "ButtonQuit" ? e.replays : e.quits;
        ASSERT_EQ(called.size(), 1u);
        EXPECT_TRUE(called[0]) << "the battle stops before the callback";

        // Whatever reaches the buttons now does nothing.
        for (platform::SceneNode* button : {&tapped, &other})
            button->onTap().dispatch(platform::TapEvent{button, button});
        EXPECT_EQ(called.size(), 1u);
        EXPECT_TRUE(notCalled.empty());
    }
}

TEST(GameOverUi, APanelKeepsItselfWholeWhileItsCallbackLetsItGo) {
    Ending e;
    // This drops the test's own reference in the middle of the panel's tap handling. Unless the
    // panel holds another one to itself until the handler returns, both it and the running
    // callback would be destroyed under the call.
    e.panel->onQuit = [&e]() { e.panel.reset(); };  // the owner drops the panel
    e.panel->start();
    // The tap is sent just as the opening hold runs out, the earliest moment at which it is
    // expected to count.
    e.world.advanceTime(ScreenTaps::OPENING_HOLD_MS);
    e.world.tapNode(e.node("ButtonQuit"));
    // Null only if the callback ran, so this also proves that the tap was taken.
    EXPECT_EQ(e.panel, nullptr);
    EXPECT_EQ(e.world.find(GameOverUi::ROOT), nullptr);
}

TEST(GameOverUi, TheBadgeAndTheButtonsPulseUntilThePanelGoes) {
    Ending e;
    // Taken before start(), so tweens that the battle already runs are left out of the count.
    const std::size_t before = e.world.tweener().aliveCount();
    e.panel->start();
    const platform::SceneNode& badge = e.node("NewHighScore");
    const platform::SceneNode& quit = e.node("ButtonQuit");
    const platform::SceneNode& newGame = e.node("ButtonNewGame");
    struct Moment {
        int ms;  // since the start
        float badge, quit, newGame;
    };
    // 0.9 and back over a second each way, the buttons 0.25 s and 0.5 s late.
    const Moment moments[] = {{240, 0.9f + 0.1f * 0.8848f, 1, 1},
                              {1000, 0.9f, 0.9f + 0.1f * 0.125f, 0.95f},
                              {1500, 0.95f, 0.9f + 0.1f * 0.125f, 0.9f},
                              {2000, 1, 0.9f + 0.1f * 0.875f, 0.95f}};
    int now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.ms);
        // The moments count from the start, so each pass advances only by the gap: 240, 760, 500
        // and 500 ms.
        e.world.advanceTime(m.ms - now, 8);
        now = m.ms;
        EXPECT_NEAR(badge.scaleX, m.badge, 0.01f);
        EXPECT_NEAR(badge.scaleY, m.badge, 0.01f);
        EXPECT_NEAR(quit.scaleX, m.quit, 0.01f);
        EXPECT_NEAR(newGame.scaleX, m.newGame, 0.01f);
    }
    // One tween for the badge and one for each button, still alive after a full cycle because the
    // pulse repeats.
    EXPECT_EQ(e.world.tweener().aliveCount(), before + 3);
    e.panel.reset();
    EXPECT_EQ(e.world.tweener().aliveCount(), before) << "no pulse outlives its node";
    EXPECT_EQ(e.world.find(GameOverUi::ROOT), nullptr);
}

}  // namespace
