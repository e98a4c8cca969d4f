// The pause flow in the battle's company: the pause button freezes the battle under the overlay, the
// switches change the music and sound settings, Resume restarts the battle a quarter second after the
// world fades back in, Quit leaves for the main menu.
#include "game/scenes/PauseScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssetsSound.h"
#include "G.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/support/BattleUiFixture.h"
#include "game/battle/ui/UiSpace.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/SceneNodeTweens.h"
#include "support/MemorySaveStore.h"
#include "support/NodeLooks.h"
#include "support/TestWorld.h"

namespace {

using platform::SceneNode;

// A battle with music playing and one listed tween on an actor view, to see the world freeze.
struct Paused {
    // The tween takes X towards 1000, so the view moves whenever the battle's listed tweens are
    // advanced. An unchanged view->x therefore shows that the list is standing still.
    Paused() {
        tracks().playLoop(AssetsSound::BACKING);
        view = SceneNode::create("view");
        ActorServices::root()->addChild(view);
        ActorServices::tweens()->add(
            G::nodeTweens()->tween(*view, 10, {{platform::SceneNodeTweens::X, 1000}}));
        // Looked up once and kept, because tests read its tappable flag while the display that
        // holds it is hidden.
        pauseButton = ui.find("ButtonPause");
    }
    // This group has a volume of its own, apart from the sound manager's. A pause fades this one,
    // while the sound switch sets the manager's, so a test must read the one it means.
    platform::SoundPlayer& tracks() { return ui.world().sound().group("tracks"); }
    AbstractSpace& actors() { return ui.battle().space(); }
    // Gives null both when no overlay is open and when the current one is of another type.
    PauseScene* overlay() { return dynamic_cast<PauseScene*>(ui.overlays().current()); }
    // ASSERT_NE needs a void function and returns only from this helper. After a missing node the
    // calling test goes on, with the failure recorded.
    void tap(const char* name) {
        SceneNode* node = ui.find(name);
        ASSERT_NE(node, nullptr) << name;
        ui.world().tapNode(*node);
    }
    // Whether the tap that follows plays the overlay's tap sound.
    void listen() { ui.world().sound().stopAll(); }
    // Means something only after listen(), as a sound from an earlier tap could still be playing.
    // listen() leaves the loop of the "tracks" group alone: the first test calls it and still
    // finds BACKING playing at its end.
    bool heard() { return ui.world().sound().isPlaying(AssetsSound::IMPACTFLESH1); }
    // Does not wait for the overlay to take taps. A test that goes on to tap one of its buttons
    // has to let that time pass first.
    void pause() {
        ui.step();
        tap("ButtonPause");
    }
    // The overlay's first quarter second, in which its buttons take no tap.
    void letTheOverlaySettle() { ui.world().advanceTime(ScreenTaps::OPENING_HOLD_MS); }

    // Declared first and so destroyed last: the view's handle is released while the world it was
    // added to still exists.
    BattleUiFixture ui;
    platform::SceneNodePtr view;
    SceneNode* pauseButton = nullptr;  // the display's, also while it is hidden
};

TEST(PauseFlow, ThePauseButtonFreezesTheBattleUnderTheOverlay) {
    Paused battle;
    // Some steps first, so that the freeze is measured on a tween already under way.
    battle.ui.step(10);
    battle.listen();
    battle.pause();
    // Read after the tap, so it is the place where the pause caught the view and not where the
    // view was when the button was pressed.
    const float x = battle.view->x;

    EXPECT_TRUE(battle.heard());
    EXPECT_FALSE(battle.pauseButton->tappable);
    // The battle stops at once. Only the picture takes its time, as the alpha checks below show.
    EXPECT_FALSE(battle.actors().isActive());
    ASSERT_NE(battle.overlay(), nullptr);
    EXPECT_FALSE(battle.ui.hud().isVisible());
    // The overlay hangs on the interface layer and not on the actors' root, whose alpha the pause
    // takes down to 0.
    EXPECT_EQ(battle.overlay()->root()->parent(), &battle.ui.uiLayer());

    battle.ui.world().advanceTime(250);
    EXPECT_NEAR(battle.actors().root()->alpha, 0.5f, 0.01f) << "the world fades out in 0.5 s";
    battle.ui.world().advanceTime(250);
    EXPECT_FLOAT_EQ(battle.actors().root()->alpha, 0);
    EXPECT_FLOAT_EQ(battle.view->x, x) << "the listed tweens stand still";
    // 500 ms are a sixth of the music's 3 s, so it must still be audible when the world is already
    // gone.
    EXPECT_GT(battle.tracks().masterVolume(), 0);
    // 250 + 250 + 2500 ms make up the full 3 s of the music's fade.
    battle.ui.world().advanceTime(2500);
    EXPECT_FLOAT_EQ(battle.tracks().masterVolume(), 0) << "the music fades out in 3 s";
    EXPECT_TRUE(battle.tracks().isPlaying(AssetsSound::BACKING)) << "and plays on";
}

// The settings before the pause. The expected pictures are worked out from them: the music switch
// follows the flag, and the sound switch is on for a volume other than 0.
struct SettingsCase {
    const char* name;
    bool music;
    double volume;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseOverlay : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PauseOverlay, ShowsThePanelTheSwitchesAsSetAndThePulsingButtons) {
    const SettingsCase c = GetParam();
    Paused battle;
    // Both settings must be in place before the pause, because the overlay is expected to open
    // with its switches already showing them.
    G::isMusicAllowed = c.music;
    battle.ui.world().sound().setMasterVolume(c.volume);
    battle.pause();

    const SceneNode& overlay = *battle.overlay()->root();
    // The count is asserted because the indexed childAt() calls below rely on it. The order
    // matters too: backdrop, panel, then the group of buttons.
    ASSERT_EQ(overlay.numChildren(), 3u);
    EXPECT_EQ(imageOf(*overlay.childAt(0)), "Overlay");
    const SceneNode& panel = *overlay.childAt(1);
    EXPECT_EQ(imageOf(panel), "Container");
    // The elements of the braced list must share one type for the loop to deduce it, hence the
    // cast.
    for (const SceneNode* node : {static_cast<const SceneNode*>(overlay.childAt(0)), &panel}) {
        EXPECT_FLOAT_EQ(node->x, 240);
        EXPECT_FLOAT_EQ(node->y, 160);
    }
    const SceneNode& music = *battle.ui.find("music");
    const SceneNode& sound = *battle.ui.find("sound");
    EXPECT_EQ(music.parent(), &panel);
    // The switches' positions are relative to the panel, which is their parent, and not to the
    // screen.
    EXPECT_FLOAT_EQ(music.x, 25);
    EXPECT_FLOAT_EQ(music.y, -29);
    EXPECT_FLOAT_EQ(sound.x, 25);
    EXPECT_FLOAT_EQ(sound.y, -5);
    EXPECT_EQ(imageOf(music), c.music ? "ToggleOn" : "ToggleOff");
    EXPECT_EQ(imageOf(sound), c.volume != 0 ? "ToggleOn" : "ToggleOff");
    EXPECT_TRUE(music.tappable);
    EXPECT_TRUE(sound.tappable);

    const SceneNode& buttons = *overlay.childAt(2);
    EXPECT_TRUE(buttons.tappable);
    EXPECT_FLOAT_EQ(buttons.x, 200);
    EXPECT_FLOAT_EQ(buttons.y, 210);
    ASSERT_EQ(buttons.numChildren(), 2u);
    const SceneNode& quit = *buttons.childAt(0);
    const SceneNode& resume = *buttons.childAt(1);
    EXPECT_EQ(imageOf(quit), "ButtonQuit");
    EXPECT_EQ(imageOf(resume), "ButtonResume");
    // Relative to the group at 200, 210: Quit sits on the group's own origin and Resume 92 to its
    // right.
    EXPECT_FLOAT_EQ(quit.x, 0);
    EXPECT_FLOAT_EQ(resume.x, 92);
    EXPECT_TRUE(quit.tappable && resume.tappable);

    // 240 ms is just short of Quit's 250 ms delay. The next 260 ms bring the total to 500: Quit is
    // then 250 ms into its pulse, while Resume is only about to start and still has scale 1.
    battle.ui.world().advanceTime(240);
    EXPECT_FLOAT_EQ(quit.scaleX, 1) << "Quit pulses after 0.25 s";
    battle.ui.world().advanceTime(260);
    EXPECT_LT(quit.scaleX, 1);
    EXPECT_FLOAT_EQ(resume.scaleX, 1) << "Resume after 0.5 s";
    battle.ui.world().advanceTime(1000);
    EXPECT_LT(resume.scaleY, 1);
    // Long enough for many pulses, so a scale that drifted with each repeat would leave the range.
    battle.ui.world().advanceTime(10000);
    EXPECT_GE(quit.scaleX, 0.9f) << "between 1 and 0.9, without end";
    EXPECT_LE(quit.scaleX, 1);
}

// SoftSound shows that a volume such as 0.3 counts as on, not just full volume. The lambda turns
// the case names into test names, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(PauseFlow, PauseOverlay,
                         ::testing::Values(SettingsCase{"AllOn", true, 1}, SettingsCase{"MusicOff", false, 1},
                                           SettingsCase{"SoundOff", true, 0},
                                           SettingsCase{"AllOff", false, 0},
                                           SettingsCase{"SoftSound", true, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PauseFlow, TheMusicSwitchFlipsTheFlagAndItsPicture) {
    Paused battle;
    battle.pause();
    battle.letTheOverlaySettle();
    const SceneNode& music = *battle.ui.find("music");
    // Expects the flag to be true at the start, so the first tap turns it off. Three taps show
    // that it goes both ways and off again.
    for (bool expected : {false, true, false}) {
        // Silenced in each round, so that heard() answers for this round's tap and not for the one
        // before.
        battle.listen();
        battle.tap("music");
        EXPECT_EQ(G::isMusicAllowed, expected);
        EXPECT_EQ(imageOf(music), expected ? "ToggleOn" : "ToggleOff");
        EXPECT_TRUE(battle.heard());
    }
}

TEST(PauseFlow, TheSoundSwitchMutesAndRestoresAndItsTapIsHeardOnlyWithTheSoundOn) {
    Paused battle;
    platform::SoundManager& sound = battle.ui.world().sound();
    sound.setMasterVolume(0.6);
    battle.pause();
    battle.letTheOverlaySettle();
    const SceneNode& toggle = *battle.ui.find("sound");

    battle.listen();
    battle.tap("sound");
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 0);
    EXPECT_EQ(imageOf(toggle), "ToggleOff");
    battle.tap("sound");
    // Switching on gives full volume and does not bring back the 0.6 from before the mute.
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 1);
    EXPECT_EQ(imageOf(toggle), "ToggleOn");
    EXPECT_TRUE(battle.heard());
}

TEST(PauseFlow, ResumeFadesTheWorldInAndRestartsTheBattleAQuarterSecondLater) {
    Paused battle;
    battle.pause();
    // Lets both fades run out, the world's 0.5 s and the music's 3 s, so Resume starts from alpha
    // 0 and silence.
    battle.ui.world().advanceTime(3000);
    const float x = battle.view->x;
    battle.listen();
    battle.tap("ButtonResume");

    EXPECT_TRUE(battle.heard());
    EXPECT_EQ(battle.ui.overlays().current(), nullptr);
    EXPECT_EQ(battle.ui.find("ButtonResume"), nullptr) << "the overlay has left the interface layer";
    EXPECT_TRUE(battle.ui.hud().isVisible());
    EXPECT_TRUE(battle.pauseButton->tappable);
    // Resume brings back the display and its button at once, but the battle itself waits for the
    // quarter second.
    EXPECT_FALSE(battle.actors().isActive());

    battle.ui.world().advanceTime(240);
    EXPECT_FALSE(battle.actors().isActive());
    // 240 of 250 ms from alpha 0 give 240 / 250 = 0.96.
    EXPECT_NEAR(battle.actors().root()->alpha, 0.96f, 0.01f);
    EXPECT_FLOAT_EQ(battle.view->x, x);
    // 240 + 16 = 256 ms, just past the quarter second, so fade and restart are both due.
    battle.ui.world().advanceTime(16);
    EXPECT_TRUE(battle.actors().isActive());
    EXPECT_FLOAT_EQ(battle.actors().root()->alpha, 1);
    battle.ui.world().advanceTime(160);
    EXPECT_GT(battle.view->x, x) << "the listed tweens run again";

    battle.ui.world().advanceTime(3000);
    EXPECT_DOUBLE_EQ(battle.tracks().masterVolume(), 1) << "the music fades back in";
}

TEST(PauseFlow, ResumingEarlyFadesTheWorldInFromWhereItWas) {
    Paused battle;
    battle.pause();
    // Half of the 0.5 s fade-out, which leaves the alpha at 0.5, and time enough for the overlay
    // to take taps.
    battle.ui.world().advanceTime(250);
    const float reached = battle.actors().root()->alpha;
    ASSERT_NEAR(reached, 0.5f, 0.01f);
    battle.tap("ButtonResume");
    battle.ui.world().advanceTime(125);
    // Half of the 250 ms fade-in covers half of what is left: 0.5 + 0.5 / 2 = 0.75. A fade
    // starting again from 0 would be at 0.5 here, and one at the speed of a full fade would
    // already have reached 1.
    EXPECT_NEAR(battle.actors().root()->alpha, reached + (1 - reached) / 2, 0.02f);
}

// volumeAfter is the volume of the "tracks" group once Resume's fade has had time to end.
struct MusicCase {
    const char* name;
    int switchTaps;
    double volumeAfter;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(PauseMusic, TheMusicComesBackOnResumeOnlyWithTheSwitchOn) {
    const MusicCase c = GetParam();
    Paused battle;
    battle.pause();
    // The music is a third of the way through its fade-out here, so the switch is tapped while
    // that fade is running.
    battle.ui.world().advanceTime(1000);
    for (int i = 0; i < c.switchTaps; ++i)
        battle.tap("music");
    battle.tap("ButtonResume");
    battle.ui.world().advanceTime(5000);
    EXPECT_DOUBLE_EQ(battle.tracks().masterVolume(), c.volumeAfter);
    // An even number of taps leaves the flag as it was: 0 and 2 taps give true, 1 gives false.
    EXPECT_EQ(G::isMusicAllowed, c.switchTaps % 2 == 0);
    // Holds for the switched-off case as well: the loop is silent, not stopped.
    EXPECT_TRUE(battle.tracks().isPlaying(AssetsSound::BACKING));
}

INSTANTIATE_TEST_SUITE_P(PauseFlow, PauseMusic,
                         ::testing::Values(MusicCase{"Untouched", 0, 1}, MusicCase{"SwitchedOff", 1, 0},
                                           MusicCase{"OffAndOnAgain", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PauseFlow, APauseWithinTheQuarterSecondAfterResumeKeepsTheBattlePaused) {
    Paused battle;
    battle.pause();
    battle.letTheOverlaySettle();
    battle.tap("ButtonResume");
    // 96 ms into the 250, so the restart asked for by Resume is still pending. Left alone it would
    // fire 154 ms after the second pause and set the battle going under the overlay.
    battle.ui.world().advanceTime(96);
    battle.tap("ButtonPause");
    ASSERT_NE(battle.overlay(), nullptr);
    // Passes the time of the old restart, the whole fade-out and the new overlay's opening hold,
    // so the Resume below is taken.
    battle.ui.world().advanceTime(1000);
    EXPECT_FALSE(battle.actors().isActive());
    EXPECT_FLOAT_EQ(battle.actors().root()->alpha, 0);
    EXPECT_NE(battle.overlay(), nullptr);
    battle.tap("ButtonResume");
    battle.ui.world().advanceTime(300);
    EXPECT_TRUE(battle.actors().isActive());
}

TEST(PauseFlow, QuitSavesTheRecordAndLeavesForTheMainMenu) {
    Paused battle;
    MemorySaveStore& store = battle.ui.world().store();
    battle.ui.world().save().profile()->setMoney(12);  // the battle's coins, in memory so far
    battle.pause();
    battle.letTheOverlaySettle();
    battle.listen();
    // Counted just before the tap, so the one write expected below can only be Quit's.
    const int writes = store.writeCount;
    battle.tap("ButtonQuit");
    EXPECT_EQ(store.writeCount, writes + 1);
    // A second repository on the same store reads what was really written and not the profile
    // still held in memory. init() comes before selectProfile().
    SaveGameRepository stored(&store);
    stored.init();
    stored.selectProfile(0);
    EXPECT_EQ(stored.profile()->money(), 12);
    EXPECT_TRUE(battle.heard());
    EXPECT_EQ(battle.ui.overlays().current(), nullptr);
    // Quit leaves the space active again, unlike closePause(), which leaves that to whatever
    // follows.
    EXPECT_TRUE(battle.actors().isActive());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(battle.ui.world().scenes().current()), nullptr);
}

TEST(PauseFlow, OnlyTheFirstTapOnResumeOrQuitCounts) {
    Paused battle;
    int resumes = 0;
    int exits = 0;
    // Opened directly with the test's own callbacks, so nothing closes the overlay after Resume.
    // Its buttons stay in place, and the later taps reach a screen that has already been answered.
    PauseScene* overlay = battle.ui.overlays().setScene<PauseScene>();
    overlay->onResumeCallback = [&]() { ++resumes; };
    overlay->onExitCallback = [&]() { ++exits; };
    battle.letTheOverlaySettle();
    battle.tap("ButtonResume");
    battle.tap("ButtonResume");
    battle.tap("ButtonQuit");
    EXPECT_EQ(resumes, 1);
    // One answer uses up both buttons: after Resume, Quit is dead too.
    EXPECT_EQ(exits, 0);
}

TEST(PauseFlow, AWorldHiddenWhilePausedIsNeitherShownAgainNorRestartedByResume) {
    // The wave's end report runs on a timer that the pause does not stop: the shop may open, hiding the
    // world and the display, while the overlay is up.
    Paused battle;
    battle.pause();
    // The shop hides the space in the same way when it opens.
    battle.actors().setVisible(false);
    battle.tap("ButtonResume");
    battle.ui.world().advanceTime(500);
    EXPECT_FALSE(battle.ui.hud().isVisible());
    EXPECT_FALSE(battle.actors().isActive());
}

TEST(PauseFlow, ThePauseGivesWayWhenTheBattleMovesOnWithoutRestartingIt) {
    struct Case {
        const char* what;
        int resumedMsBefore;  // -1: still paused
    };
    for (const Case c : {Case{"while paused", -1}, Case{"within the quarter second after Resume", 96}}) {
        SCOPED_TRACE(c.what);
        Paused battle;
        battle.pause();
        battle.ui.world().advanceTime(200);  // the world is fading out
        if (c.resumedMsBefore >= 0) {
            battle.tap("ButtonResume");
            battle.ui.world().advanceTime(c.resumedMsBefore);
        }
        battle.listen();
        // Called directly, as no button leads here: the battle itself ends the pause.
        battle.ui.hud().closePause();

        EXPECT_EQ(battle.overlay(), nullptr);
        EXPECT_FALSE(battle.heard()) << "neither Resume nor Quit";
        EXPECT_TRUE(battle.pauseButton->tappable);
        EXPECT_FLOAT_EQ(battle.actors().root()->alpha, 1) << "the world fully shown at once";
        // Outlasts both the 0.5 s fade-out and the quarter second before a restart, so a fade or
        // timer that survived the closing would show in the next checks.
        battle.ui.world().advanceTime(600);
        EXPECT_FLOAT_EQ(battle.actors().root()->alpha, 1);
        EXPECT_FALSE(battle.actors().isActive()) << "whatever takes its place restarts the world";
        // The fixture starts with no scene here, and Quit would have put the main menu in its
        // place.
        EXPECT_EQ(battle.ui.world().scenes().current(), nullptr) << "no Quit to the main menu";
    }
}

TEST(PauseFlow, ClosingAPauseThatIsNotOpenDoesNothing) {
    Paused battle;
    battle.ui.step();
    battle.ui.hud().closePause();
    // These three are what opening a pause changes, so each must still have its value from before.
    EXPECT_TRUE(battle.actors().isActive());
    EXPECT_TRUE(battle.ui.hud().isVisible());
    EXPECT_TRUE(battle.pauseButton->tappable);
}

}  // namespace
