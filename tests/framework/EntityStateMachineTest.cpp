/*
 * Drives an entity through named states and checks which components leave, stay or arrive. A state
 * maps component classes to providers, and a change compares the providers of the old and the new
 * state: a class whose providers have equal identifiers keeps its component, and the rest are
 * removed and added. The fixture logs the entity's signals, so an empty log means that the change
 * left the components alone. The last test shows the effect on the engine's node lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "framework/entities/ComponentInstanceProvider.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/StateComponentMapping.h"
#include "framework/utility/ObjectPool.h"

namespace {

// Gives each test an entity, a machine bound to it and a log of component signals written as
// +Class and -Class. Tests clear the log after their first change, so that it shows the second one
// alone.
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        entity.componentAdded.add(this, &StateMachineTest::onAdded);
        entity.componentRemoved.add(this, &StateMachineTest::onRemoved);
        CountedCom::resetCounts();
    }
    void onAdded(Entity*, ClassKey type) { events.push_back("+" + type.name()); }
    void onRemoved(Entity*, ClassKey type) { events.push_back("-" + type.name()); }

    Entity entity;
    // Takes the entity's address, so it stands after the entity and is destroyed before it.
    EntityStateMachine machine{&entity};
    std::vector<std::string> events;
};

TEST_F(StateMachineTest, FirstChangeAddsEveryComponentOfTheState) {
    PositionCom position;
    VelocityCom velocity;
    // add returns the new mapping, and add on a mapping goes on with the same state, so one chain
    // describes both components. The signals follow this order.
    machine.createState("spawn").add<PositionCom>().withInstance(&position).add<VelocityCom>().withInstance(
        &velocity);
    machine.changeState("spawn");
    EXPECT_EQ(entity.get<PositionCom>(), &position);
    EXPECT_EQ(entity.get<VelocityCom>(), &velocity);
    EXPECT_EQ(events, (std::vector<std::string>{"+PositionCom", "+VelocityCom"}));
    EXPECT_EQ(machine.currentStateName(), "spawn");
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
    // A mapping with no provider named makes a new object of its own class. The count of 1 at the
    // end proves that the repeated change made none.
    machine.createState("idle").add<CountedCom>();
    machine.changeState("idle");
    events.clear();
    machine.changeState("idle");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(CountedCom::made, 1);
}

TEST_F(StateMachineTest, OldOnlyClassesGoAndNewOnlyClassesCome) {
    PositionCom position;
    HealthCom health;
    machine.createState("a").add<PositionCom>().withInstance(&position);
    machine.createState("b").add<HealthCom>().withInstance(&health);
    machine.changeState("a");
    events.clear();
    machine.changeState("b");
    EXPECT_FALSE(entity.has<PositionCom>());
    EXPECT_EQ(entity.get<HealthCom>(), &health);
    // Old components go before new ones come, so listeners see the entity with neither in between.
    EXPECT_EQ(events, (std::vector<std::string>{"-PositionCom", "+HealthCom"}));
}

// Which providers count as the same component across a change.
struct KeepCase {
    const char* name;
    // Sets up the provider of CountedCom in state a, and mapB does so in state b. These are plain
    // function pointers, which lambdas with captures cannot become, so the shared component comes
    // in as a parameter.
    void (*mapA)(StateComponentMapping&, CountedCom* shared);
    void (*mapB)(StateComponentMapping&, CountedCom* shared);
    bool kept;
};

// Uses WithParamInterface because the fixture already derives from Test, and TestWithParam would
// bring in a second Test base.
class ProviderIdentityTest : public StateMachineTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(ProviderIdentityTest, ComponentIsKeptOnlyForEqualIdentifiers) {
    const KeepCase& c = GetParam();
    CountedCom shared;
    c.mapA(machine.createState("a").add<CountedCom>(), &shared);
    c.mapB(machine.createState("b").add<CountedCom>(), &shared);
    machine.changeState("a");
    IPoolable* before = entity.get<CountedCom>();
    events.clear();
    machine.changeState("b");
    if (c.kept) {
        // Kept means no signal at all, not a removal followed by adding the same object again.
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(entity.get<CountedCom>(), before);
    } else {
        EXPECT_EQ(events, (std::vector<std::string>{"-CountedCom", "+CountedCom"}));
        EXPECT_NE(entity.get<CountedCom>(), before);
    }
}

// Both states are given this same function, and the function is what identifies the provider. The
// static object lives on after the tests that use it.
IPoolable* sharedFactory() {
    static CountedCom made;
    return &made;
}

// An untouched mapping equals withType of its own class, so that pair keeps the component. Two
// singleton providers differ although both make a CountedCom, since each holds its own object. An
// instance never equals a type provider, even for the same class.
INSTANTIATE_TEST_SUITE_P(
    Providers, ProviderIdentityTest,
    ::testing::Values(
        KeepCase{"TypeProvidersOfOneClass", [](StateComponentMapping&, CountedCom*) {},
                 [](StateComponentMapping& m, CountedCom*) { m.withType<CountedCom>(); }, true},
        KeepCase{"SameInstance", [](StateComponentMapping& m, CountedCom* s) { m.withInstance(s); },
                 [](StateComponentMapping& m, CountedCom* s) { m.withInstance(s); }, true},
        KeepCase{"TwoSingletonProviders", [](StateComponentMapping& m, CountedCom*) { m.withSingleton(); },
                 [](StateComponentMapping& m, CountedCom*) { m.withSingleton(); }, false},
        KeepCase{"SameFunction", [](StateComponentMapping& m, CountedCom*) { m.withMethod(&sharedFactory); },
                 [](StateComponentMapping& m, CountedCom*) { m.withMethod(&sharedFactory); }, true},
        KeepCase{"InstanceAgainstType", [](StateComponentMapping& m, CountedCom* s) { m.withInstance(s); },
                 [](StateComponentMapping&, CountedCom*) {}, false}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

TEST_F(StateMachineTest, SharedProviderObjectKeepsItsComponent) {
    CountedCom shared;
    auto provider = std::make_shared<ComponentInstanceProvider>(&shared);
    // The states hold the same provider object, so its identifier is equal on both sides of the
    // change.
    machine.createState("a").add<CountedCom>().withProvider(provider);
    machine.createState("b").add<CountedCom>().withProvider(provider);
    machine.changeState("a");
    events.clear();
    machine.changeState("b");
    EXPECT_TRUE(events.empty());
}

TEST_F(StateMachineTest, SingletonProviderReturnsOneComponentEverAfter) {
    machine.createState("a").add<CountedCom>().withSingleton();
    machine.createState("b");
    machine.changeState("a");
    IPoolable* first = entity.get<CountedCom>();
    // State b maps nothing, so this removes the component from the entity. The provider in state a
    // still holds it and gives it out again on the way back, which is why only one is made.
    machine.changeState("b");
    machine.changeState("a");
    EXPECT_EQ(entity.get<CountedCom>(), first);
    EXPECT_EQ(CountedCom::made, 1);
}

TEST_F(StateMachineTest, UnknownStateFailsButRecordsItsName) {
    PositionCom position;
    machine.createState("update").add<PositionCom>().withInstance(&position);
    machine.changeState("update");
    events.clear();
    // Caught by hand so that the message can be compared as well as the type.
    try {
        machine.changeState("flying");
        FAIL() << "unknown state accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Entity state flying doesn't exist");
    }
    // The name is recorded before the lookup fails, while the components and the current state
    // stay as they were.
    EXPECT_EQ(machine.currentStateName(), "flying");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(entity.get<PositionCom>(), &position);
    // The current state is unchanged: changing to it still does nothing.
    machine.changeState("update");
    // The machine compares state objects and not names: the recorded name is flying, yet the
    // current state is still the one behind update.
    EXPECT_TRUE(events.empty());
}

TEST_F(StateMachineTest, AddStateRegistersAGivenStateAndChains) {
    auto state = std::make_shared<EntityState>();
    HealthCom health;
    state->add<HealthCom>().withInstance(&health);
    EXPECT_TRUE(state->has(ClassKey::of<HealthCom>()));
    EXPECT_EQ(state->get(ClassKey::of<HealthCom>())->getComponent(), &health);
    // Registers one state object under two names. Going from dead to hurt therefore ends at the
    // state that is already current, and nothing is announced.
    machine.addState("hurt", state).addState("dead", state);
    machine.changeState("dead");
    EXPECT_EQ(entity.get<HealthCom>(), &health);
    events.clear();
    machine.changeState("hurt");  // the same state object: nothing to change
    EXPECT_TRUE(events.empty());
}

TEST_F(StateMachineTest, WithTypeOfAnotherClassStoresItUnderTheMappedClass) {
    machine.createState("fast").add<VelocityCom>().withType<FastVelocityCom>();
    machine.changeState("fast");
    ASSERT_TRUE(entity.has<VelocityCom>());
    // The entity files the component under the mapped class, while ofObject reads the dynamic
    // class of the object behind the pointer.
    EXPECT_EQ(ClassKey::ofObject(*entity.get<VelocityCom>()), ClassKey::of<FastVelocityCom>());
}

TEST_F(StateMachineTest, ChangeStartedFromAListenerOfAnotherChangeDoesNotDisturbIt) {
    Entity other;
    EntityStateMachine otherMachine(&other);
    otherMachine.createState("on").add<PositionCom>().add<VelocityCom>();
    machine.createState("a").add<HealthCom>().add<CountedCom>();
    bool nested = false;
    int token = 0;
    // The listener fires on the first component added for state a, halfway through that change,
    // and starts a change on another machine. The outer change must still add its second
    // component, so the two may not share working data. The flag limits this to one nested change,
    // and token is a separate owner for the listener.
    entity.componentAdded.add(&token, [&](Entity*, ClassKey) {
        if (!nested) {
            nested = true;
            otherMachine.changeState("on");
        }
    });
    machine.changeState("a");
    EXPECT_TRUE(entity.has<HealthCom>());
    EXPECT_TRUE(entity.has<CountedCom>());
    EXPECT_TRUE(other.has<PositionCom>());
    EXPECT_TRUE(other.has<VelocityCom>());
}

TEST_F(StateMachineTest, StateChangeMovesTheEntityBetweenNodeLists) {
    ObjectPool pool(1);
    EntityEngine engine(pool);
    NodeList* moving = engine.getNodeList<MoveNode>();
    NodeList* hurt = engine.getNodeList<HealthNode>();
    engine.addEntity(&entity);
    PositionCom position;
    machine.createState("walk").add<PositionCom>().withInstance(&position).add<VelocityCom>();
    machine.createState("hurt").add<PositionCom>().withInstance(&position).add<HealthCom>();
    // Position and velocity together put the entity in the moving list. The change to hurt drops
    // velocity and adds health, so it switches lists, while the position stays because both states
    // map the same instance.
    machine.changeState("walk");
    EXPECT_NE(moving->head, nullptr);
    EXPECT_EQ(hurt->head, nullptr);
    machine.changeState("hurt");
    EXPECT_EQ(moving->head, nullptr);
    EXPECT_NE(hurt->head, nullptr);
    EXPECT_EQ(entity.get<PositionCom>(), &position);
    // The entity belongs to the fixture and outlives the local engine and position, so it leaves
    // the engine here first.
    entity.destroy();
}

}  // namespace
