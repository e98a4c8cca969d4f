/*
 * Exercises entities, their components and the engine that holds them, together with the object
 * pool behind them. An entity stores components by class key and signals additions and removals;
 * the engine links entities in order, matches them to node families and runs systems by priority.
 * Pooled entities remember the components they created and hand them back on leaving the engine,
 * while entities made directly keep theirs. The tests observe this through logged signals,
 * counters and pointer identity, and several change the engine in the middle of an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "framework/entities/ComponentCast.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/System.h"
#include "framework/utility/ObjectPool.h"

namespace {

// Records component signals of an entity as "+Class" / "-Class".
struct ComponentLog {
    // Events in the order they were signalled, so comparing the whole vector checks order and
    // count together.
    std::vector<std::string> events;
    void onAdded(Entity*, ClassKey type) { events.push_back("+" + type.name()); }
    void onRemoved(Entity*, ClassKey type) { events.push_back("-" + type.name()); }
    // Registers this object's address with both signals, so the log must stay where it is while
    // the entity can still signal.
    void watch(Entity& entity) {
        entity.componentAdded.add(this, &ComponentLog::onAdded);
        entity.componentRemoved.add(this, &ComponentLog::onRemoved);
    }
};

TEST(EntityTest, ReplacingAComponentAnnouncesRemovalThenAddition) {
    Entity entity;
    ComponentLog log;
    log.watch(entity);
    PositionCom first, second;
    entity.add(&first).add(&second);
    EXPECT_EQ(entity.get<PositionCom>(), &second);
    // The first add gives "+PositionCom". The second finds the class taken, so the old component
    // is announced as removed before the new one is announced as added, and a listener never sees
    // two of one class.
    EXPECT_EQ(log.events, (std::vector<std::string>{"+PositionCom", "-PositionCom", "+PositionCom"}));
}

TEST(EntityTest, ExplicitClassStoresTheComponentUnderThatClass) {
    Entity entity;
    FastVelocityCom fast;
    entity.add(&fast, ClassKey::of<VelocityCom>());
    EXPECT_EQ(entity.get<VelocityCom>(), &fast);
    // Look-up goes by the stored key and does not consider the component's real class, so a
    // component filed under VelocityCom is not found as FastVelocityCom.
    EXPECT_FALSE(entity.has<FastVelocityCom>());
    // Without a class the exact dynamic class is used, even through a base pointer.
    Entity other;
    VelocityCom* asBase = &fast;
    other.add(asBase);
    EXPECT_TRUE(other.has<FastVelocityCom>());
    EXPECT_FALSE(other.has<VelocityCom>());
}

TEST(EntityTest, RemovingAClassNotStoredReturnsNoneAndAnnouncesNothing) {
    Entity entity;
    ComponentLog log;
    log.watch(entity);
    // Nothing was stored, so the result is null and no removal is signalled. A listener may
    // therefore take each signal as a real change.
    EXPECT_EQ(entity.remove<HealthCom>(), nullptr);
    EXPECT_TRUE(log.events.empty());
    HealthCom health;
    entity.add(&health);
    EXPECT_EQ(entity.remove<HealthCom>(), &health);
    EXPECT_FALSE(entity.has<HealthCom>());
    EXPECT_EQ(log.events, (std::vector<std::string>{"+HealthCom", "-HealthCom"}));
}

TEST(EntityTest, DestroyingAnEntityInNoEngineDoesNothing) {
    Entity entity;
    entity.destroy();
    EXPECT_FALSE(entity.isActive());
    EXPECT_EQ(entity.space, nullptr);
}

// A component read back as a class it is not of (stored under another class's key): debug and sanitizer
// builds stop at once with a line naming both classes, whether the entity or a node family reads it.
TEST(EntityDeathTest, AComponentReadAsAClassItIsNotOfStopsNamingBoth) {
    if (!ComponentCast::CHECKED)
        GTEST_SKIP() << "release builds read components without checking";
    // The threadsafe style runs the test binary again for the child process in place of continuing
    // from a bare fork, which is more dependable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*read)(Entity& entity);
    };
    const Case cases[] = {
        {"get", [](Entity& entity) { entity.get<VelocityCom>(); }},
        {"remove", [](Entity& entity) { entity.remove<VelocityCom>(); }},
        {"a node family filling its node",
         [](Entity& entity) {
             // The pool is declared before the engine that refers to it, so the engine is
             // destroyed first.
             ObjectPool pool{1};
             EntityEngine engine{pool};
             // The family is requested before the entity joins, so it is matched, and the wrong
             // component read, inside addEntity.
             engine.getNodeList<MoveNode>();
             engine.addEntity(&entity);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity entity;
        PositionCom position;
        HealthCom notAVelocity;
        // The position is genuine and the HealthCom sits under the VelocityCom key. The entity
        // thus looks complete to the MoveNode family, and the mismatch shows when the component is
        // read.
        entity.add(&position).add(&notAVelocity, ClassKey::of<VelocityCom>());
        // The read runs in a child process, so the abort leaves this one running and the loop goes
        // on to the next case.
        EXPECT_DEATH(c.read(entity), "Component of class HealthCom read as class VelocityCom");
    }
}

class EngineTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it. The engine returns pooled entities
    // when it goes and needs the pool to be alive then.
    ObjectPool pool{1};
    EntityEngine engine{pool};
};

TEST_F(EngineTest, AddAndDestroyLinkAndUnlinkInOrder) {
    Entity a, b, c;
    engine.addEntity(&a);
    engine.addEntity(&b);
    engine.addEntity(&c);
    EXPECT_TRUE(b.isActive());
    EXPECT_EQ(b.space, &engine);
    EXPECT_EQ(engine.entities(), (std::vector<Entity*>{&a, &b, &c}));
    // The middle entity is removed because both neighbours must then be relinked, giving a, c.
    b.destroy();
    EXPECT_FALSE(b.isActive());
    EXPECT_EQ(b.space, nullptr);
    EXPECT_EQ(engine.entities(), (std::vector<Entity*>{&a, &c}));
    b.destroy();  // a second destroy does nothing
    EXPECT_EQ(engine.entities(), (std::vector<Entity*>{&a, &c}));
    engine.removeAllEntities();
    EXPECT_TRUE(engine.entities().empty());
    EXPECT_EQ(engine.entityList.head, nullptr);
    // Head and tail are checked separately: a tail left behind would link the next entity to one
    // that has gone.
    EXPECT_EQ(engine.entityList.tail, nullptr);
}

TEST_F(EngineTest, PooledEntityReturnsWithEveryComponentItMadeAttachedOrNot) {
    // The counters belong to the class, so they carry over from earlier tests unless they are
    // reset.
    CountedCom::resetCounts();
    Entity* entity = engine.createPoolableEntity();
    EXPECT_EQ(entity->pool, &pool);
    // Creating a pooled entity does not add it to the engine. It has no space until addEntity.
    EXPECT_EQ(entity->space, nullptr);
    auto* attached = entity->createComponent<CountedCom>();
    auto* loose = entity->createComponent<PositionCom>();
    attached->value = 5;
    loose->x = 3;
    entity->add(attached);
    EXPECT_FALSE(entity->has<PositionCom>());  // createComponent does not attach
    // The entity records what it creates, in order of creation and whether attached or not. This
    // list decides what goes back to the pool.
    EXPECT_EQ(entity->pooledComponents, (std::vector<IPoolable*>{attached, loose}));
    engine.addEntity(entity);
    entity->destroy();

    EXPECT_EQ(CountedCom::recycled, 1);
    // The loose component was never attached, yet it has been reset from 3 to 0. The pointer is
    // still good to read because the pool keeps the object.
    EXPECT_EQ(loose->x, 0);
    EXPECT_EQ(loose->resets, 1);
    // The entity is reset: no components, no listeners, no pool.
    EXPECT_TRUE(entity->components.empty());
    EXPECT_TRUE(entity->pooledComponents.empty());
    EXPECT_EQ(entity->pool, nullptr);
    EXPECT_EQ(entity->componentAdded.numListeners(), 0);
    // All three went back to the pool and come out again.
    EXPECT_EQ(engine.createPoolableEntity(), entity);
    // Getting the same addresses back shows that the objects were reused and not allocated again.
    EXPECT_EQ(entity->createComponent<CountedCom>(), attached);
    EXPECT_EQ(entity->createComponent<PositionCom>(), loose);
    engine.addEntity(entity);
    engine.removeAllEntities();
}

TEST_F(EngineTest, ReplacedPooledComponentStillGoesBackWithItsEntity) {
    CountedCom::resetCounts();
    Entity* entity = engine.createPoolableEntity();
    auto* first = entity->createComponent<CountedCom>();
    auto* second = entity->createComponent<CountedCom>();
    // The second component takes the first one's place under the same class, so the first is no
    // longer reachable through get. Both are still in the entity's list of created components,
    // which is why the count below is 2.
    entity->add(first).add(second);
    engine.addEntity(entity);
    entity->destroy();
    EXPECT_EQ(CountedCom::recycled, 2);
}

TEST_F(EngineTest, ComponentMadeByAnEntityMadeDirectlyNeverGoesToThePool) {
    CountedCom::resetCounts();
    {
        // The entity lives in an inner block so that it can go out of scope while still in the
        // engine. The check after the block shows that it unlinked itself and left no dangling
        // pointer in the list.
        Entity entity;
        auto* component = entity.createComponent<CountedCom>();
        entity.add(component);
        engine.addEntity(&entity);
        entity.destroy();
        EXPECT_EQ(CountedCom::recycled, 0);
        // A component created by an entity that did not come from the pool is not the pool's to
        // take back, so destroying the entity leaves it attached.
        EXPECT_FALSE(pool.isRecyclable(component));
        EXPECT_EQ(entity.get<CountedCom>(), component);  // stays with its maker
        // It can join an engine again.
        engine.addEntity(&entity);
        EXPECT_TRUE(entity.isActive());
    }
    // An entity made directly that goes while still in the engine leaves it.
    EXPECT_TRUE(engine.entities().empty());
}

// Systems that log their update into a shared list.
struct LoggingSystem : System {
    // The parameters have the members' names: inside the initialisers the parameter is meant, so
    // the name is moved from the argument. The log is shared between systems and must outlive
    // them.
    LoggingSystem(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    std::vector<std::string>* log;
    std::string name;
    // Optional hook through which a test changes the engine while this system is running.
    std::function<void()> onUpdate;
    EntityEngine* joined = nullptr;
    EntityEngine* left = nullptr;
    void addToEngine(EntityEngine* engine) override { joined = engine; }
    void removeFromEngine(EntityEngine* engine) override { left = engine; }
    void update(double) override {
        // Logged before the hook runs, so a system that removes itself in the hook still appears
        // for that pass.
        log->push_back(name);
        if (onUpdate)
            onUpdate();
    }
};
// Adds no behaviour. It gives the look-up by class a subclass to find.
struct SpecialSystem : LoggingSystem {
    using LoggingSystem::LoggingSystem;
};

TEST_F(EngineTest, SystemsRunInPriorityThenAdditionOrder) {
    std::vector<std::string> log;
    LoggingSystem a(&log, "0a"), b(&log, "0b"), low(&log, "-1"), high(&log, "5"), c(&log, "0c");
    engine.addSystem(&a, 0);
    engine.addSystem(&b, 0);
    engine.addSystem(&low, -1);
    engine.addSystem(&high, 5);
    // Added last but with priority 0, so it goes behind the other two zeros and ahead of the 5.
    // Equal priorities keep the order in which they were added.
    engine.addSystem(&c, 0);
    EXPECT_EQ(a.joined, &engine);
    engine.update(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"-1", "0a", "0b", "0c", "5"}));
    EXPECT_EQ(engine.systems(), (std::vector<System*>{&low, &a, &b, &c, &high}));
    engine.removeAllSystems();
    EXPECT_EQ(a.left, &engine);
    EXPECT_TRUE(engine.systems().empty());
}

TEST_F(EngineTest, SystemAddedDuringUpdateRunsOnlyWhenInsertedAfterTheRunningOne) {
    std::vector<std::string> log;
    LoggingSystem first(&log, "first"), second(&log, "second"), late(&log, "late"), early(&log, "early");
    engine.addSystem(&first, 0);
    engine.addSystem(&second, 0);
    // Changes the list while it is being walked. Priority 1 lands after the running system and is
    // reached in the same pass; priority -1 lands before it and waits for the next pass.
    first.onUpdate = [&] {
        engine.addSystem(&late, 1);
        engine.addSystem(&early, -1);
    };
    engine.update(0.016);
    // Without this the second update would add the same two systems again.
    first.onUpdate = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));
    log.clear();
    engine.update(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "first", "second", "late"}));
}

TEST_F(EngineTest, SystemRemovedDuringUpdateLetsTheWalkGoOn) {
    std::vector<std::string> log;
    LoggingSystem a(&log, "a"), b(&log, "b"), c(&log, "c");
    engine.addSystem(&a, 0);
    engine.addSystem(&b, 0);
    engine.addSystem(&c, 0);
    // The system unlinks itself while the walk stands on it, and the walk must still reach c. The
    // first pass logs a, b, c and the second a, c.
    b.onUpdate = [&] { engine.removeSystem(&b); };
    engine.update(0.016);
    engine.update(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
    engine.removeSystem(&b);  // not listed any more: nothing happens
    EXPECT_EQ(engine.systems(), (std::vector<System*>{&a, &c}));
}

TEST_F(EngineTest, GetSystemFindsTheFirstOfTheClassOrASubclass) {
    std::vector<std::string> log;
    LoggingSystem plain(&log, "plain");
    SpecialSystem special(&log, "special");
    EXPECT_EQ(engine.getSystem<LoggingSystem>(), nullptr);
    engine.addSystem(&special, 1);
    engine.addSystem(&plain, 2);
    // Both systems match the class asked for, one of them as a subclass. The one with priority 1
    // is returned because it comes first in running order, not because it is the closer match.
    EXPECT_EQ(engine.getSystem<LoggingSystem>(), &special);
    EXPECT_EQ(engine.getSystem<SpecialSystem>(), &special);
    EXPECT_EQ(engine.getSystem<System>(), &special);
}

TEST_F(EngineTest, UpdateWithoutSystemsStillFlagsAndAnnounces) {
    // Starts as true so that the later check for false can pass only if the listener really ran
    // and stored the flag.
    bool updatingDuringDispatch = true;
    int completions = 0;
    engine.updateComplete.add([&] {
        ++completions;
        // The flag is already cleared when completion is announced, so a listener sees the engine
        // as no longer updating.
        updatingDuringDispatch = engine.updating;
    });
    engine.update(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(updatingDuringDispatch);
    EXPECT_FALSE(engine.updating);
}

TEST_F(EngineTest, UpdatingIsSetWhileSystemsRun) {
    std::vector<std::string> log;
    LoggingSystem probe(&log, "probe");
    bool seen = false;
    probe.onUpdate = [&] { seen = engine.updating; };
    engine.addSystem(&probe, 0);
    engine.update(0.016);
    EXPECT_TRUE(seen);
}

TEST(EngineLifetimeTest, EngineThatGoesReturnsItsPooledEntitiesQuietly) {
    ObjectPool pool(1);
    Entity* pooled = nullptr;
    PositionCom* component = nullptr;
    // Declared outside the engine's block so that it outlives the engine and can be examined
    // afterwards.
    Entity direct;
    int removals = 0;
    {
        EntityEngine engine(pool);
        NodeList* list = engine.getNodeList<MoveNode>();
        list->nodeRemoved.add([&](Node*) { ++removals; });
        pooled = engine.createPoolableEntity();
        component = pooled->createComponent<PositionCom>();
        // Both components are needed for a MoveNode, so the list holds a node when the engine
        // goes. Without one, a removal count of zero would prove nothing.
        pooled->add(component).add(pooled->createComponent<VelocityCom>());
        engine.addEntity(pooled);
        engine.addEntity(&direct);
    }
    EXPECT_EQ(removals, 0);
    EXPECT_EQ(direct.space, nullptr);
    EXPECT_FALSE(direct.isActive());
    // The engine must take its listeners off the surviving entity, or a later component change
    // would call into an engine that no longer exists.
    EXPECT_EQ(direct.componentAdded.numListeners(), 0);
    // Fetching the very same objects proves that the engine's end put them back in the pool.
    EXPECT_EQ(pool.fetch<Entity>(), pooled);
    EXPECT_EQ(pool.fetch<PositionCom>(), component);
    // The fetched objects are handed back, so they are with the pool again when it is destroyed.
    pool.recycle(pooled);
    pool.recycle(component);
}

TEST_F(EngineTest, AddingAnEntityThatIsInAnEngineIsRefused) {
    Entity entity;
    engine.addEntity(&entity);
    EXPECT_THROW(engine.addEntity(&entity), std::logic_error);
    // The refused call must leave the list as it was. Linking an entity twice would overwrite its
    // links and corrupt the list.
    EXPECT_EQ(engine.entities().size(), 1u);
}

}  // namespace
