// The survivor's damage as the battle's message buffer hands it out: the hurt flash and cry, the death with
// its lost panel made at once under the battle's interface root and started by a 2 s timer that a pause
// does not hold, and the messages that are ignored.
#include <gtest/gtest.h>

#include <memory>

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ScreenTaps.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/templates/effects/FullScreenHurtEffect.h"
#include "game/battle/support/WholeBattle.h"
#include "game/battle/support/BattleTestActors.h"
#include "game/gameover/GameOverUi.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/sound/SoundManager.h"

namespace {

// A whole battle in its first wave: its survivor, with the hurt flash standing in.
struct Survivor {
    // The body runs once the members below are built, so the factories already belong to a running
    // battle. From here a request for the hurt flash is written down in made, where the tests read
    // its position and count.
    Survivor() { made.effect<FullScreenHurtEffect>(); }

    // Only queues the hit: nothing changes until a later step hands the message out. The target is
    // passed separately so that a test can name nobody, or a survivor that has since gone.
    void bite(int damage, Entity* target) {
        auto* message = G::pool()->fetch<PlayerDamagedMessage>();
        message->damage = damage;
        message->player = target;
        BattleServices::messages()->enqueue(message);
    }
    void bite(int damage) { bite(damage, player); }
    HealthCom& health() { return *player->get<HealthCom>(); }
    platform::SceneNode& uiRoot() { return *battle.context().uiRoot(); }
    // The lost panel's node, once made.
    platform::SceneNode* panel() { return uiRoot().childByName(GameOverUi::ROOT); }

    // Declaration order matters: made takes its factories from ActorServices and player comes from
    // the battle, so the battle has to be built before both and is destroyed after them.
    WholeBattle battle;
    StandInTemplates made{*ActorServices::factories()};
    Entity* player = battle.player();
};

// A bite that leaves health over: 5 - 2 = 3. The flash and the hurt cry come, while the signs of a
// death (the dead sound, a lifetime on the survivor, the lost panel) must all be absent.
TEST(PlayerDamagedSystem, ABiteHurtsTheSurvivorWhoFlashesRedAndCriesOut) {
    Survivor s;
    EXPECT_TRUE(PlayerDamagedSystem::isAlive) << "set when the system joins the battle";
    s.health().current = 5;
    G::camera()->node()->setPosition(300, 200);  // the camera then chases the survivor in the frame
    s.bite(2);
    s.battle.step();

    EXPECT_EQ(s.health().current, 3);
    ASSERT_EQ(s.made.of<FullScreenHurtEffect>().size(), 1u);
    const StandInTemplates::Call flash = s.made.of<FullScreenHurtEffect>()[0];
    // At the camera's view centre as the message is handled, after the frame's systems.
    EXPECT_DOUBLE_EQ(flash.x, G::camera()->node()->x);
    EXPECT_DOUBLE_EQ(flash.y, G::camera()->node()->y);
    // The camera was put at x 300 and the survivor stands further right. One frame of chasing
    // leaves the camera short of 480, so this tells a flash at the view centre from one at the
    // survivor.
    EXPECT_LT(flash.x, 480) << "not at the survivor";
    EXPECT_EQ(flash.dx, 0);
    EXPECT_EQ(flash.dy, 0);
    EXPECT_TRUE(PlayerDamagedSystem::hasTakenRoundDamage);
    EXPECT_TRUE(s.battle.world().sound().isPlaying(AssetsSound::PLAYERHURTSOUND));
    EXPECT_FALSE(s.battle.world().sound().isPlaying(AssetsSound::PLAYERDEADSOUND));
    EXPECT_TRUE(PlayerDamagedSystem::isAlive);
    EXPECT_FALSE(s.player->has<TimeToLiveCom>());
    EXPECT_EQ(s.panel(), nullptr);
}

TEST(PlayerDamagedSystem, MessagesForNoLivingSurvivorInTheBattleAreIgnored) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // fresh Survivor of its own case to alter before the bite is queued.
        void (*prepare)(Survivor&);
        bool toNobody;
    };
    const Case cases[] = {
        {"the survivor is dead", [](Survivor&) { PlayerDamagedSystem::isAlive = false; }, false},
        {"no survivor named", [](Survivor&) {}, true},
        {"no health", [](Survivor& s) { s.player->remove<HealthCom>(); }, false},
        {"the survivor left the battle", [](Survivor& s) { s.player->destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Survivor s;
        // With 1 health left a bite of 3 would kill, so a message handled by mistake would show in
        // the health, the recorded effects and the panel.
        s.health().current = 1;
        c.prepare(s);
        s.bite(3, c.toNobody ? nullptr : s.player);
        s.battle.step(2);
        // The case that removes the health component has no value to compare, hence the test for
        // null; the checks after it still hold for every case.
        if (HealthCom* health = s.player->get<HealthCom>()) {
            EXPECT_EQ(health->current, 1);
        }
        EXPECT_TRUE(s.made.calls.empty());
        EXPECT_FALSE(PlayerDamagedSystem::hasTakenRoundDamage);
        EXPECT_EQ(s.panel(), nullptr);
    }
}

TEST(PlayerDamagedSystem, ThreeBitesOnTheLastHealthMakeOneDeathAndOnePanelStarted2SecondsLater) {
    Survivor s;
    s.health().current = 1;
    // All three are queued before the first step, so two still wait when the first one kills. They
    // name the same survivor and must add no second flash, death or panel.
    for (int i = 0; i < 3; ++i)
        s.bite(1);
    s.battle.step();

    EXPECT_EQ(s.health().current, 0);
    ASSERT_TRUE(s.player->has<TimeToLiveCom>());
    EXPECT_EQ(s.player->get<TimeToLiveCom>()->seconds, 0) << "gone at the lifetimes' next update";
    EXPECT_TRUE(s.battle.world().sound().isPlaying(AssetsSound::PLAYERDEADSOUND));
    EXPECT_FALSE(PlayerDamagedSystem::isAlive);
    ASSERT_NE(s.panel(), nullptr) << "made at once";
    EXPECT_EQ(s.panel()->numChildren(), 0u) << "and empty until it starts";

    s.battle.step(3);  // the other two bites
    EXPECT_EQ(s.health().current, 0);
    EXPECT_EQ(s.made.of<FullScreenHurtEffect>().size(), 1u);
    EXPECT_FALSE(s.battle.world().sound().isPlaying(AssetsSound::PLAYERHURTSOUND));

    // Time is counted from the death: the three steps above took 3 * 16 = 48 ms, so this brings it
    // to 1900 ms, just short of the 2 s timer. The next 150 ms make 2050 and pass it.
    s.battle.world().advanceTime(1900 - 3 * 16);
    EXPECT_EQ(s.panel()->numChildren(), 0u);
    s.battle.world().advanceTime(150);
    EXPECT_GT(s.panel()->numChildren(), 0u);
    EXPECT_TRUE(G::sound()->group("tracks").isPlaying(AssetsSound::MENUS));
    EXPECT_FALSE((*s.battle.actors()).isVisible());

    // A lookup by name yields a single node and would hide a duplicate, so the root's children are
    // counted.
    int panels = 0;
    for (std::size_t i = 0; i < s.uiRoot().numChildren(); ++i)
        panels += s.uiRoot().childAt(i)->name == GameOverUi::ROOT ? 1 : 0;
    EXPECT_EQ(panels, 1);
}

TEST(PlayerDamagedSystem, TheLostPanelStartsOnTimeThroughAPause) {
    Survivor s;
    // 5 damage has to be enough to kill a new survivor; the assertion on the panel below stops the
    // test if it no longer is.
    s.bite(5);
    s.battle.step();
    ASSERT_NE(s.panel(), nullptr);
    (*s.battle.actors()).setActive(false);  // the pause overlay
    s.battle.world().advanceTime(2050);
    EXPECT_GT(s.panel()->numChildren(), 0u);
    EXPECT_FALSE((*s.battle.actors()).isActive()) << "the panel leaves the battle's activity alone";
}

TEST(PlayerDamagedSystem, TheLostPanelsButtonsStopTheBattleAndOpenTheMenuOrANewBattle) {
    // Each button gets a battle of its own, since the tap ends the one it is made in.
    for (const char* button : {"ButtonQuit", "ButtonNewGame"}) {
        SCOPED_TRACE(button);
        Survivor s;
        s.bite(5);
        s.battle.step();
        // The panel starts 2 s after the death and takes taps a quarter second after that.
        s.battle.world().advanceTime(2100 + ScreenTaps::OPENING_HOLD_MS);
        platform::SceneNode* tapped = s.battle.world().find(button);
        ASSERT_NE(tapped, nullptr);
        s.battle.world().tapNode(*tapped);

        EXPECT_EQ(s.battle.context().uiRoot(), nullptr) << "the battle has stopped";
        const BaseScene* next = G::scenes()->current();
        // Compared as std::string, by content; comparing the two char pointers would compare
        // addresses.
        if (std::string(button) == "ButtonQuit") {
            EXPECT_NE(dynamic_cast<const MainMenuScene*>(next), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<const BattleScene*>(next), nullptr);
        }
    }
}

TEST(PlayerDamagedSystem, ABiteStillQueuedWhenItsSurvivorIsReplacedByTheNextWavesIsDropped) {
    WholeBattle battle(WholeBattle::Fresh);
    Entity* old = battle.player();
    // The bite must be queued while this wave's survivor is still the current one, so the wave is
    // brought to its end but not yet finished.
    ASSERT_TRUE(battle.killUntilWaveEndSeen());
    // A long queue (a nuke's hits and their coins) ahead of a bite on the survivor of this wave.
    for (int i = 0; i < 400; ++i)
        BattleServices::messages()->enqueue(G::pool()->fetch<EnemyDeadMessage>());
    auto* bite = G::pool()->fetch<PlayerDamagedMessage>();
    bite->damage = 1;
    bite->player = old;
    BattleServices::messages()->enqueue(bite);

    ASSERT_TRUE(battle.finishWave());
    ASSERT_NE(battle.context().shop(), nullptr);
    battle.advanceTime(ScreenTaps::OPENING_HOLD_MS);
    battle.world().tapNode(*battle.find("btn_fight"));
    battle.step(10);
    Entity* next = battle.player();
    ASSERT_NE(next, nullptr);
    // Were the new survivor the same object, the queued bite would name it and the checks below
    // would say nothing about a replaced target.
    ASSERT_NE(next, old) << "the next wave's survivor (the old one is let go)";
    // The bite is message 401. At one message a frame, the 10 steps before and these 400 make 410
    // frames, enough to reach it even if none was handled earlier.
    battle.step(400);  // the bite comes to the head of the queue

    EXPECT_EQ(next->get<HealthCom>()->current, next->get<HealthCom>()->max);
    EXPECT_TRUE(PlayerDamagedSystem::isAlive);
    EXPECT_FALSE(PlayerDamagedSystem::hasTakenRoundDamage);
}

}  // namespace
