// The actor space and the actor-engine fixture that runs it in tests: its services, its 28 systems in
// their order, its frame (systems, physics step, one message), pausing, disposing, and nothing left
// behind for the next test.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/System.h"
#include "framework/utility/FunctionalMessageProcessor.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/components/CollectableSpawnerCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/actors/systems/CameraSourceSystem.h"
#include "game/battle/actors/systems/CollectableSpawnerSystem.h"
#include "game/battle/actors/systems/CollectableSystem.h"
#include "game/battle/actors/systems/DisplaySystem.h"
#include "game/battle/actors/systems/EnemyAttackBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyChaseBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyDamagedSystem.h"
#include "game/battle/actors/systems/EnemyDieOnTouchBehaviourSystem.h"
#include "game/battle/actors/systems/EnemySpawnerBehaviourSystem.h"
#include "game/battle/actors/systems/EnemyStatesSystem.h"
#include "game/battle/actors/systems/ExplosionSystem.h"
#include "game/battle/actors/systems/FireRateSystem.h"
#include "game/battle/actors/systems/HudUiSystem.h"
#include "game/battle/actors/systems/KeepInBoundsSystem.h"
#include "game/battle/actors/systems/LinearVelocitySystem.h"
#include "game/battle/actors/systems/MoneyGainSystem.h"
#include "game/battle/actors/systems/PhysicsBodySystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/systems/PlayerInputMovementSystem.h"
#include "game/battle/actors/systems/PlayerReloadSystem.h"
#include "game/battle/actors/systems/PlayerRotationSystem.h"
#include "game/battle/actors/systems/PlayerShootingSystem.h"
#include "game/battle/actors/systems/PlayerWeaponEquipSystem.h"
#include "game/battle/actors/systems/PowerupSystem.h"
#include "game/battle/actors/systems/ProjectileSystem.h"
#include "game/battle/actors/systems/SpeechSystem.h"
#include "game/battle/actors/systems/TimeToLiveSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/SceneNodeTweens.h"

namespace {

// The probes write what they see into one log: their own name, and the probe body's x at their update.
std::vector<std::string> journal;
platform::PhysicsBody* probeBody = nullptr;

template <int N>
class Probe : public System {
public:
    void update(double) override {
        journal.push_back("system " + std::to_string(N) + " sees x " +
                          std::to_string(std::lround(probeBody ? probeBody->x() : -1)));
    }
};

class ActorSpaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        probeBody = nullptr;
    }
    ActorEngineFixture battle;
};

TEST_F(ActorSpaceTest, InitFillsTheActorRegistry) {
    battle.startWith({});
    EXPECT_EQ(ActorServices::engine(), battle.space().engine());
    EXPECT_EQ(ActorServices::root(), battle.space().root());
    ASSERT_EQ(ActorServices::physics(), battle.space().physics());
    EXPECT_EQ(ActorServices::physics()->linearDrag(), 2);
    EXPECT_DOUBLE_EQ(ActorServices::physics()->angularDrag(), 1.6);
    EXPECT_EQ(ActorServices::physics()->bodyCount(), 0u);  // the warm-up's bodies are gone
    EXPECT_NE(ActorServices::tweens(), nullptr);
    EXPECT_NE(ActorServices::factories(), nullptr);
    EXPECT_NE(ActorServices::weapons(), nullptr);
    EXPECT_EQ(BattleServices::actorSpace(), &battle.space());
    EXPECT_EQ(battle.space().root()->parent(), &battle.layer());
}

TEST_F(ActorSpaceTest, TheBattleSpaceStartsWithTheFloorThenThePickupSpawner) {
    battle.startBattleSpace();
    const std::vector<Entity*> entities = battle.engine().entities();
    ASSERT_EQ(entities.size(), 2u);
    ASSERT_TRUE(entities[0]->has<DisplayCom>());
    EXPECT_EQ(entities[0]->get<DisplayCom>()->z, 1);
    EXPECT_TRUE(entities[1]->has<CollectableSpawnerCom>());
    EXPECT_EQ(battle.space().systems().size(), ActorSpace::SYSTEMS().size());
}

// The battle's 28 systems, all at priority 0, run in their fixed order: the engine's own list, head to tail.
TEST_F(ActorSpaceTest, TheBattleSpacesTwentyEightSystemsRunInTheirFixedOrder) {
    const std::type_info* const order[] = {
        &typeid(PhysicsBodySystem),
        &typeid(DisplaySystem),
        &typeid(FireRateSystem),
        &typeid(CollectableSpawnerSystem),
        &typeid(PlayerInputMovementSystem),
        &typeid(ActorPerceptionSystem),
        &typeid(CollectableSystem),
        &typeid(PowerupSystem),
        &typeid(PlayerWeaponEquipSystem),
        &typeid(PlayerRotationSystem),
        &typeid(PlayerReloadSystem),
        &typeid(PlayerShootingSystem),
        &typeid(EnemyStatesSystem),
        &typeid(EnemyChaseBehaviourSystem),
        &typeid(EnemyAttackBehaviourSystem),
        &typeid(EnemyDieOnTouchBehaviourSystem),
        &typeid(EnemySpawnerBehaviourSystem),
        &typeid(ProjectileSystem),
        &typeid(ExplosionSystem),
        &typeid(LinearVelocitySystem),
        &typeid(EnemyDamagedSystem),
        &typeid(PlayerDamagedSystem),
        &typeid(MoneyGainSystem),
        &typeid(CameraSourceSystem),
        &typeid(KeepInBoundsSystem),
        &typeid(SpeechSystem),
        &typeid(HudUiSystem),
        &typeid(TimeToLiveSystem),
    };
    battle.startBattleSpace();
    const std::vector<System*> running = battle.engine().systems();
    ASSERT_EQ(running.size(), std::size(order));
    for (std::size_t i = 0; i < running.size(); ++i) {
        const System& system = *running[i];
        EXPECT_EQ(ClassKey::ofType(typeid(system)).name(), ClassKey::ofType(*order[i]).name())
            << "#" << i + 1;
        EXPECT_EQ(running[i]->priority, 0) << "#" << i + 1;
    }
}

// A frame: the systems in the order they were added, then the physics step (the systems see the
// positions of the previous step), then one message of the battle's buffer.
TEST_F(ActorSpaceTest, AFrameRunsTheSystemsThenThePhysicsStepThenOneMessage) {
    battle.startWith({ActorSpace::SystemEntry::of<Probe<2>>(), ActorSpace::SystemEntry::of<Probe<1>>()});
    platform::PhysicsBody body(4, platform::BodyType::Kinematic);
    body.setVelocity(600, 0);
    battle.physics().addBody(body);
    probeBody = &body;
    auto processor = FunctionalMessageProcessor::of<EnemyDeadMessage>(
        [](EnemyDeadMessage* m) { journal.push_back("message " + std::to_string(m->money)); });
    battle.messages().registerProcessor(&processor);
    for (int money : {5, 7}) {
        auto* message = battle.messages().createMessage<EnemyDeadMessage>();
        message->money = money;
        battle.messages().enqueue(message);
    }
    battle.step(2, 100);  // 0.1 s at 600 units/s less the world's drag: 50 units
    battle.physics().removeBody(body);
    EXPECT_EQ(journal, (std::vector<std::string>{"system 2 sees x 0", "system 1 sees x 0", "message 5",
                                                 "system 2 sees x 50", "system 1 sees x 50", "message 7"}));
}

TEST_F(ActorSpaceTest, APausedSpaceRunsNothingAndHoldsItsListedTweens) {
    battle.startWith({ActorSpace::SystemEntry::of<Probe<1>>()});
    platform::SceneNodePtr view = platform::SceneNode::create();
    battle.tweens().add(battle.world().nodeTweens().tween(*view, 1, {{platform::SceneNodeTweens::X, 100}}));
    battle.step(1, 100);
    battle.space().setActive(false);
    journal.clear();
    battle.step(5, 100);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(view->x, 10);
    battle.space().setActive(true);
    battle.step(1, 100);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FLOAT_EQ(view->x, 20);
}

// Dispose clears the tween list, the physics world (freeing the pooled bodies) and the registry's
// entries of what goes; the template registry and the weapon store stay while the space lives.
TEST_F(ActorSpaceTest, DisposeLetsGoOfTheSpacesWorldAndTweens) {
    battle.startWith({});
    battle.addPlayer();
    platform::SceneNodePtr view = platform::SceneNode::create();
    platform::TweenHandle tween =
        battle.world().nodeTweens().tween(*view, 1, {{platform::SceneNodeTweens::X, 9}});
    battle.tweens().add(tween);
    platform::PhysicsBody* pooled = BodyPool::createBody(4, {}, nullptr, false, platform::BodyType::Dynamic);
    battle.physics().addBody(*pooled);
    battle.space().dispose();
    EXPECT_FALSE(tween.isAlive());
    EXPECT_FALSE(pooled->isInWorld());
    EXPECT_EQ(ActorServices::tweens(), nullptr);
    EXPECT_EQ(ActorServices::engine(), nullptr);
    EXPECT_EQ(ActorServices::physics(), nullptr);
    EXPECT_EQ(ActorServices::root(), nullptr);
    ASSERT_NE(ActorServices::weapons(), nullptr);
    EXPECT_NE(ActorServices::weapons()->player(), nullptr);  // the last survivor, out of every engine
    EXPECT_EQ(ActorServices::weapons()->player()->space, nullptr);
    EXPECT_NE(ActorServices::factories(), nullptr);
}

TEST_F(ActorSpaceTest, TheFixturePicksSystemsInTheSpacesOrderAndRefusesOthers) {
    EXPECT_TRUE(ActorEngineFixture::pick({}).empty());
    try {
        ActorEngineFixture::pick({&typeid(Probe<1>)});
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Probe<1>"), std::string::npos) << e.what();
    }
}

// Whatever a test leaves in the battle's registries and flags, the fixture's end clears it.
TEST(ActorEngineFixtureTest, NothingOfOneTestReachesTheNext) {
    {
        ActorEngineFixture battle;
        battle.startWith({});
        battle.addPlayer();
        BattleServices::kills = 3;
        BattleServices::noDamageRounds = 2;
        BattleServices::pickups = 1;
        PlayerDamagedSystem::isAlive = true;
        PlayerDamagedSystem::hasTakenRoundDamage = true;
        ActorPerceptionSystem::forceReload = true;
        battle.messages().enqueue(battle.messages().createMessage<EnemyDeadMessage>());
        battle.step(1);
    }
    EXPECT_EQ(BattleServices::messages(), nullptr);
    EXPECT_EQ(BattleServices::uiModel(), nullptr);
    EXPECT_EQ(BattleServices::actorSpace(), nullptr);
    EXPECT_EQ(BattleServices::kills, 0);
    EXPECT_EQ(BattleServices::noDamageRounds, 0);
    EXPECT_EQ(BattleServices::pickups, 0);
    EXPECT_EQ(ActorServices::engine(), nullptr);
    EXPECT_EQ(ActorServices::factories(), nullptr);
    EXPECT_EQ(ActorServices::weapons(), nullptr);
    EXPECT_EQ(ActorServices::player, nullptr);
    EXPECT_FALSE(PlayerDamagedSystem::isAlive);
    EXPECT_FALSE(PlayerDamagedSystem::hasTakenRoundDamage);
    EXPECT_FALSE(ActorPerceptionSystem::forceReload);
    EXPECT_EQ(BodyPool::size(), 0u);
}

}  // namespace
