// The battle context in the company of a whole battle (a battle scene over every part start-up provides):
// the screens it opens taking no tap in their first quarter second.
#include <gtest/gtest.h>

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ScreenTaps.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/support/WholeBattle.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "platform/scene/SceneNode.h"

namespace {

void tapButton(WholeBattle& battle, const char* name) {
    platform::SceneNode* button = battle.find(name);
    ASSERT_NE(button, nullptr) << name;
    battle.world().tapNode(*button);
}

// A screen the battle opens: how it is opened, the button tapped on it, and whether that tap was taken.
struct BattleScreen {
    const char* name;
    WholeBattle::Profile profile;
    void (*open)(WholeBattle& battle);
    const char* button;
    bool (*taken)(WholeBattle& battle);
};

bool shopClosed(WholeBattle& battle) {
    battle.step();  // Fight waits for the next engine update, and 0.1 s between waves
    battle.advanceTime(150);
    return battle.context().shop() == nullptr;
}

bool battleStopped(WholeBattle& battle) {
    return !battle.context().isStarted();
}

// Frames until the panel of the battle's interface root has started (it has children), at most 5 s.
void untilPanelStarted(WholeBattle& battle) {
    for (int t = 0; t < 5000; t += TestWorld::FRAME_MS) {
        const platform::SceneNode* panel = battle.context().uiRoot()->childByName(GameOverUi::ROOT);
        if (panel && panel->numChildren() > 0)
            return;
        battle.step();
    }
    FAIL() << "no panel started";
}

// The second tap of a quick double tap, meant for what was there before, comes within the first quarter
// second of the screen that the first tap (or the battle) opened: every battle screen drops it, and takes
// the same tap once the quarter second has passed.
TEST(BattleContext, TheScreensItOpensTakeNoTapInTheirFirstQuarterSecond) {
    const BattleScreen screens[] = {
        {"the shop a later battle opens with", WholeBattle::Returning, [](WholeBattle&) {}, "btn_fight",
         shopClosed},
        {"the shop between waves", WholeBattle::Fresh,
         [](WholeBattle& battle) { ASSERT_TRUE(battle.finishWave()); }, "btn_fight", shopClosed},
        {"the pause overlay", WholeBattle::Fresh,
         [](WholeBattle& battle) {
             battle.step();
             tapButton(battle, "ButtonPause");
         },
         "ButtonResume", [](WholeBattle&) { return BattleServices::subScenes()->current() == nullptr; }},
        {"the lost panel", WholeBattle::Fresh,
         [](WholeBattle& battle) {
             auto* bite = G::pool()->fetch<PlayerDamagedMessage>();
             bite->damage = battle.player()->get<HealthCom>()->current;
             bite->player = battle.player();
             BattleServices::messages()->enqueue(bite);
             untilPanelStarted(battle);
         },
         "ButtonQuit", battleStopped},
        {"the won panel", WholeBattle::Fresh,
         [](WholeBattle& battle) {
             ASSERT_TRUE(battle.killUntilWaveEndSeen());
             battle.waves().data().currentWave = battle.waves().data().endWave;
             untilPanelStarted(battle);
             ASSERT_NE(battle.context().wonPanel(), nullptr);
         },
         "ButtonQuit", battleStopped},
    };
    for (const BattleScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        WholeBattle battle(screen.profile);
        screen.open(battle);
        if (::testing::Test::HasFatalFailure())
            return;
        tapButton(battle, screen.button);
        EXPECT_FALSE(screen.taken(battle)) << "a tap within the first quarter second";
        battle.advanceTime(ScreenTaps::OPENING_HOLD_MS);
        tapButton(battle, screen.button);
        EXPECT_TRUE(screen.taken(battle)) << "a tap after it";
    }
}

}  // namespace
