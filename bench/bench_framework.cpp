// Benchmarks of the component-entity framework: engine update, entity churn through the pool,
// signal dispatch, pool fetch/recycle and the message buffer. Each reports allocs_per_iter,
// which must be 0 once warm.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "AllocCounter.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/Signal1.h"
#include "framework/entities/System.h"
#include "framework/geom/Point2D.h"
#include "framework/utility/FunctionalMessageProcessor.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"

namespace {

// The integer makes each instantiation a separate component class with the same layout. It is also
// the default value, so recycling brings an instance back to the state it was constructed in: a C3
// returns to 3.
template <int I>
struct BenchCom : IPoolable {
    double value = I;
    void recycle() override { value = I; }
};
using C0 = BenchCom<0>;
using C1 = BenchCom<1>;
using C2 = BenchCom<2>;
using C3 = BenchCom<3>;
using C4 = BenchCom<4>;

// 34 distinct node types, each requiring two of the five component classes.
template <int N, class A, class B>
struct BenchNode : Node {
    A* a = nullptr;
    B* b = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&BenchNode::a, &BenchNode::b>(); }
};

// 34 types over 28 systems leaves some systems walking two lists, and 200 entities that match
// every type give 200 * 34 = 6800 nodes per update.
constexpr int NODE_TYPES = 34;
constexpr int SYSTEMS = 28;
constexpr int ENTITIES = 200;

// Five component classes form ten unordered pairs, and N % 10 picks one of them. N itself stays in
// the node type, so 3, 13, 23 and 33 all require C0 and C4 yet remain four distinct families. The
// default branch is the remainder 9.
template <int N>
NodeType nodeTypeAt() {
    switch (N % 10) {
        case 0:
            return NodeType::of<BenchNode<N, C0, C1>>();
        case 1:
            return NodeType::of<BenchNode<N, C0, C2>>();
        case 2:
            return NodeType::of<BenchNode<N, C0, C3>>();
        case 3:
            return NodeType::of<BenchNode<N, C0, C4>>();
        case 4:
            return NodeType::of<BenchNode<N, C1, C2>>();
        case 5:
            return NodeType::of<BenchNode<N, C1, C3>>();
        case 6:
            return NodeType::of<BenchNode<N, C1, C4>>();
        case 7:
            return NodeType::of<BenchNode<N, C2, C3>>();
        case 8:
            return NodeType::of<BenchNode<N, C2, C4>>();
        default:
            return NodeType::of<BenchNode<N, C3, C4>>();
    }
}

// Template arguments can't come from a runtime loop, so the index pack is expanded into one call
// per N. A braced list keeps its order, which puts the type for N at index N.
template <std::size_t... N>
std::array<NodeType, sizeof...(N)> makeNodeTypes(std::index_sequence<N...>) {
    return {nodeTypeAt<static_cast<int>(N)>()...};
}

// The table is built on the first call and shared from then on, so every engine made in this
// program works with the same node types.
const std::array<NodeType, NODE_TYPES>& nodeTypes() {
    static const auto types = makeNodeTypes(std::make_index_sequence<NODE_TYPES>());
    return types;
}

// Walks its node lists and touches every node's entity.
struct WalkingSystem : System {
    std::vector<NodeType> types;
    std::vector<NodeList*> lists;
    double sum = 0;
    // Reads types once, so the list must be filled before the system joins an engine; a type
    // pushed later would get no list.
    void addToEngine(EntityEngine* engine) override {
        for (const NodeType& type : types)
            lists.push_back(engine->getNodeList(type));
    }
    void update(double time) override {
        for (NodeList* list : lists) {
            for (Node* node = list->head; node; node = node->next) {
                // Reading the entity through the node makes the walk follow both pointers, as a
                // real system would.
                sum += node->entity->isActive() ? time : 0;
            }
        }
        // Keeps the sum observable, otherwise the optimizer could drop the walk being measured.
        benchmark::DoNotOptimize(sum);
    }
};

// Carries all five components, so it satisfies every pair and gets a node in each of the 34
// families. The entity is returned outside the engine; the caller adds it, with its components
// already in place.
Entity* makeEntity(EntityEngine& engine) {
    Entity* entity = engine.createPoolableEntity();
    entity->add(entity->createComponent<C0>())
        .add(entity->createComponent<C1>())
        .add(entity->createComponent<C2>())
        .add(entity->createComponent<C3>())
        .add(entity->createComponent<C4>());
    return entity;
}

// The member order matters: the engine is constructed from the pool, so the pool comes first. The
// systems vector is declared last and thus destroyed first, while the engine knows the systems
// only by raw pointer, so the destructor body detaches them while they still exist.
struct BattleLikeEngine {
    ObjectPool pool{1};
    EntityEngine engine{pool};
    std::vector<std::unique_ptr<WalkingSystem>> systems;

    BattleLikeEngine() {
        for (int s = 0; s < SYSTEMS; ++s)
            systems.push_back(std::make_unique<WalkingSystem>());
        // Round robin: types 0 and 28 both go to system 0, so systems 0 to 5 get two types and the
        // other 22 get one. This has to precede addSystem, because the lists are fetched from
        // types.
        for (int t = 0; t < NODE_TYPES; ++t)
            systems[t % SYSTEMS]->types.push_back(nodeTypes()[t]);
        for (auto& system : systems)
            engine.addSystem(system.get(), 0);
    }
    ~BattleLikeEngine() {
        engine.removeAllEntities();
        engine.removeAllSystems();
    }
};

void BM_EngineUpdate(benchmark::State& state) {
    BattleLikeEngine world;
    for (int i = 0; i < ENTITIES; ++i)
        world.engine.addEntity(makeEntity(world.engine));
    // One update outside the allocation scope lets any first-time growth happen uncounted.
    world.engine.update(1.0 / 60);
    bench::AllocationScope allocs(state);
    for (auto _ : state)
        world.engine.update(1.0 / 60);
    allocs.report();
    state.counters["nodes_per_update"] = ENTITIES * NODE_TYPES;
}
BENCHMARK(BM_EngineUpdate);

// One entity with five pooled components joins an engine of 34 families and is destroyed.
void BM_EntityChurn(benchmark::State& state) {
    // The 200 resident entities stay for the whole run, so the churned one joins and leaves lists
    // that are already populated.
    BattleLikeEngine world;
    for (int i = 0; i < ENTITIES; ++i)
        world.engine.addEntity(makeEntity(world.engine));
    // Makes and destroys a few entities uncounted, so the measured loop can reuse what these
    // rounds left in the pool.
    for (int warm = 0; warm < 4; ++warm) {
        Entity* entity = makeEntity(world.engine);
        world.engine.addEntity(entity);
        entity->destroy();
    }
    bench::AllocationScope allocs(state);
    for (auto _ : state) {
        Entity* entity = makeEntity(world.engine);
        world.engine.addEntity(entity);
        entity->destroy();
    }
    allocs.report();
}
BENCHMARK(BM_EntityChurn);

// Churn while the engine updates, so removed nodes go through the update cache.
struct ChurningSystem : System {
    EntityEngine* engine = nullptr;
    void addToEngine(EntityEngine* e) override { engine = e; }
    // Runs inside the engine's own update, so the entity is added and destroyed while that update
    // is still in progress. The engine pointer is set by addToEngine, so the system must have been
    // added first.
    void update(double) override {
        Entity* entity = makeEntity(*engine);
        engine->addEntity(entity);
        entity->destroy();
    }
};

void BM_EntityChurnDuringUpdate(benchmark::State& state) {
    BattleLikeEngine world;
    ChurningSystem churn;
    world.engine.addSystem(&churn, 0);
    for (int i = 0; i < ENTITIES; ++i)
        world.engine.addEntity(makeEntity(world.engine));
    for (int warm = 0; warm < 4; ++warm)
        world.engine.update(1.0 / 60);
    bench::AllocationScope allocs(state);
    for (auto _ : state)
        world.engine.update(1.0 / 60);
    allocs.report();
    // The system is declared after the world and so is destroyed before it. Without this removal
    // the world's destructor would clear its systems while still holding a pointer to a dead one.
    world.engine.removeSystem(&churn);
}
BENCHMARK(BM_EntityChurnDuringUpdate);

struct Counter {
    int count = 0;
    void onValue(int value) { count += value; }
};

// Each dispatch reaches ten listeners, adding 1 to each counter. Reading one counter at the end
// keeps the calls from being optimized away.
void BM_SignalDispatch10(benchmark::State& state) {
    Signal1<int> signal;
    Counter counters[10];
    for (Counter& counter : counters)
        signal.add(&counter, &Counter::onValue);
    signal.dispatch(1);
    bench::AllocationScope allocs(state);
    for (auto _ : state)
        signal.dispatch(1);
    allocs.report();
    benchmark::DoNotOptimize(counters[9].count);
}
BENCHMARK(BM_SignalDispatch10);

void BM_SignalAddRemove(benchmark::State& state) {
    Signal1<int> signal;
    Counter counters[10];
    for (Counter& counter : counters)
        signal.add(&counter, &Counter::onValue);
    // The eleventh listener is added and removed once before counting, so any growth for it is
    // already done. Each iteration then starts and ends with the same ten listeners.
    Counter extra;
    signal.add(&extra, &Counter::onValue);
    signal.remove(&extra, &Counter::onValue);
    bench::AllocationScope allocs(state);
    for (auto _ : state) {
        signal.add(&extra, &Counter::onValue);
        signal.remove(&extra, &Counter::onValue);
    }
    allocs.report();
}
BENCHMARK(BM_SignalAddRemove);

void BM_PoolFetchRecycle(benchmark::State& state) {
    ObjectPool pool(1);
    // Only one point is out at a time in the loop, so the four primed ones cover every fetch.
    pool.prime<Point2D>(4);
    bench::AllocationScope allocs(state);
    for (auto _ : state) {
        Point2D* point = pool.fetch<Point2D>();
        point->x = 1;
        pool.recycle(point);
    }
    allocs.report();
}
BENCHMARK(BM_PoolFetchRecycle);

// Messages are pooled, so the damage is cleared on recycling; otherwise a reused message would
// start with the previous hit's 3.
struct HitMessage : BaseMessage {
    int damage = 0;
    void recycle() override { damage = 0; }
};

void BM_MessageEnqueueUpdate(benchmark::State& state) {
    ObjectPool pool(1);
    MessageBuffer buffer(pool);
    int total = 0;
    // The handler captures total by reference and the buffer is given the processor's address, so
    // both have to stay alive for as long as updates run.
    auto processor =
        FunctionalMessageProcessor::of<HitMessage>([&total](HitMessage* m) { total += m->damage; });
    buffer.registerProcessor(&processor);
    pool.prime<HitMessage>(4);
    bench::AllocationScope allocs(state);
    for (auto _ : state) {
        auto* message = buffer.createMessage<HitMessage>();
        message->damage = 3;
        buffer.enqueue(message);
        // Updating right after each enqueue pairs one message in with one update, so the queue
        // doesn't build up over the run and total rises by 3 per handled message.
        buffer.update();
    }
    allocs.report();
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_MessageEnqueueUpdate);

}  // namespace
