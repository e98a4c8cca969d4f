// The battle context in the company of a whole battle (a battle scene over every part start-up provides):
// its start, stop and update at their edges, the shop's frames, the first wave of a later battle, and the
// screens it opens taking no tap in their first quarter second.
#include <gtest/gtest.h>

#include <tuple>

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ScreenTaps.h"
#include "framework/utility/FunctionalMessageProcessor.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/SpeechCom.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/support/WholeBattle.h"
#include "game/battle/ui/UiSpace.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "game/scenes/BattleScene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneNode.h"
#include "platform/tween/Tweener.h"
#include "support/ActorCount.h"

namespace {

void tapButton(WholeBattle& battle, const char* name) {
    platform::SceneNode* button = battle.find(name);
    ASSERT_NE(button, nullptr) << name;
    battle.world().tapNode(*button);
}

// Each case in a battle of its own, for the profile given.
struct Edge {
    const char* name;
    WholeBattle::Profile profile;
    void (*check)(WholeBattle& battle);
};

TEST(BattleContext, StartStopUpdateAndTheShopHoldAtTheirEdges) {
    const Edge edges[] = {
        {"a second start changes nothing", WholeBattle::Fresh,
         [](WholeBattle& battle) {
             battle.step(10);
             const ActorSpace* actors = battle.actors();
             const Entity* survivor = battle.player();
             const std::size_t entities = ActorServices::engine()->entities().size();
             const std::size_t tweens = G::tweener()->aliveCount();
             const std::size_t layers = battle.scene().root()->numChildren();
             battle.context().start();
             EXPECT_EQ(battle.actors(), actors);
             EXPECT_EQ(battle.player(), survivor);
             EXPECT_EQ(battle.waves().data().currentWave, 1);
             EXPECT_EQ(ActorServices::engine()->entities().size(), entities);
             EXPECT_EQ(G::tweener()->aliveCount(), tweens) << "the running tweens are left alone";
             EXPECT_EQ(battle.scene().root()->numChildren(), layers);
             battle.step(10);
             EXPECT_TRUE(battle.actors()->isActive());
         }},
        {"stopping twice, or updating after stopping, changes nothing", WholeBattle::Fresh,
         [](WholeBattle& battle) {
             battle.step(10);
             battle.context().stop();
             auto look = [&battle]() {
                 const platform::Camera& camera = battle.world().gameCamera();
                 return std::make_tuple(BattleServices::actorSpace(), BattleServices::uiSpace(),
                                        BattleServices::messages(), BattleServices::subScenes(),
                                        ActorServices::player, battle.context().uiRoot(),
                                        battle.scene().root()->numChildren(), camera.positionX(),
                                        camera.positionY(), camera.zoom);
             };
             const auto stopped = look();
             EXPECT_EQ(std::get<0>(stopped), nullptr);
             EXPECT_EQ(std::get<6>(stopped), 0u) << "the layers have left the scene";
             battle.context().stop();
             EXPECT_EQ(look(), stopped);
             battle.context().update(0.016);
             battle.step(10);  // the battle scene is still current: its updates reach the stopped battle
             EXPECT_EQ(look(), stopped);
             EXPECT_FALSE(battle.context().isStarted());
         }},
        {"with the shop open, queued messages are handled one a frame", WholeBattle::Returning,
         [](WholeBattle& battle) {
             ASSERT_NE(battle.context().shop(), nullptr);
             ASSERT_FALSE(battle.actors()->isActive());
             int handled = 0;
             auto counter = FunctionalMessageProcessor::of<EnemyDeadMessage>(
                 [&handled](EnemyDeadMessage*) { ++handled; });
             MessageBuffer& messages = *BattleServices::messages();
             messages.registerProcessor(&counter);
             for (int i = 0; i < 3; ++i)
                 messages.enqueue(messages.createMessage<EnemyDeadMessage>());
             for (int frame = 1; frame <= 4; ++frame) {
                 battle.step();
                 EXPECT_EQ(handled, std::min(frame, 3)) << "frame " << frame;
             }
             EXPECT_NE(battle.context().shop(), nullptr);
             messages.unregisterProcessor(&counter);
         }},
        {"a later battle starts wave 1 with the quip after Fight", WholeBattle::Returning,
         [](WholeBattle& battle) {
             ASSERT_NE(battle.context().shop(), nullptr);
             EXPECT_EQ(battle.waves().data().currentWave, 0);
             EXPECT_EQ(battle.player(), nullptr);
             battle.advanceTime(ScreenTaps::OPENING_HOLD_MS);
             tapButton(battle, "btn_fight");
             EXPECT_NE(battle.context().shop(), nullptr) << "Fight waits for the next engine update";
             battle.step();
             EXPECT_EQ(battle.context().shop(), nullptr);
             EXPECT_EQ(battle.waves().data().currentWave, 1);
             ASSERT_NE(battle.player(), nullptr);
             EXPECT_EQ(battle.player()->space, ActorServices::engine());
             EXPECT_TRUE(battle.actors()->isActive());
             EXPECT_TRUE(battle.hud()->isVisible());
             EXPECT_EQ(entitiesWith(ClassKey::of<SpeechCom>()), 1) << "the survivor's quip";
         }},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        WholeBattle battle(edge.profile);
        edge.check(battle);
    }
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
