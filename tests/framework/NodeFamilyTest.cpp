/*
 * Checks that the engine keeps, for each requested node type, a linked list with one node for
 * every entity that has all the components that type needs. Entities and components are added,
 * replaced and removed, and the tests follow the effect through the list and its nodeAdded and
 * nodeRemoved signals. Outside an update a removed node is cleared and reusable at once, while
 * during an update it keeps its links and fields until the update completes. The later tests have
 * listeners destroy entities in the middle of such a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestComponents.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/System.h"
#include "framework/utility/ObjectPool.h"

namespace {

// Listens to one node list and keeps what it heard.
struct NodeWatcher {
    std::vector<Node*> added;
    std::vector<Node*> removed;
    std::vector<PositionCom*> removedPositions;
    void onAdded(MoveNode* node) { added.push_back(node); }
    void onRemoved(MoveNode* node) {
        removed.push_back(node);
        // The position is copied now because the node is cleared after the removal and could no
        // longer tell which component it held.
        removedPositions.push_back(node->position);
    }
    // The signals are given a pointer to this watcher, so it must stay in place and outlive
    // whatever the list still announces.
    void watch(NodeList* list) {
        list->nodeAdded.add(this, &NodeWatcher::onAdded);
        list->nodeRemoved.add(this, &NodeWatcher::onRemoved);
    }
};

// Takes a snapshot in list order, which stays usable for comparison after nodes have left the
// list.
std::vector<Node*> walk(NodeList* list) {
    std::vector<Node*> nodes;
    for (Node* node = list->head; node; node = node->next)
        nodes.push_back(node);
    return nodes;
}

class NodeFamilyTest : public ::testing::Test {
protected:
    ObjectPool pool{1};
    EntityEngine engine{pool};
    PositionCom position;
    VelocityCom velocity;
    HealthCom health;
};

TEST_F(NodeFamilyTest, NodeAppearsWhenTheLastRequiredComponentArrives) {
    NodeList* list = engine.getNodeList<MoveNode>();
    NodeWatcher watcher;
    watcher.watch(list);
    Entity entity;
    engine.addEntity(&entity);
    // Position alone is not enough for a MoveNode, so nothing is announced until the velocity
    // arrives.
    entity.add(&position);
    EXPECT_TRUE(watcher.added.empty());
    entity.add(&velocity);
    ASSERT_EQ(watcher.added.size(), 1u);
    auto* node = static_cast<MoveNode*>(list->head);
    EXPECT_EQ(node->entity, &entity);
    EXPECT_EQ(node->position, &position);
    EXPECT_EQ(node->velocity, &velocity);
    // Another component, required elsewhere or not, makes no second node.
    entity.add(&health);
    EXPECT_EQ(walk(list).size(), 1u);
    EXPECT_EQ(watcher.added.size(), 1u);
}

TEST_F(NodeFamilyTest, RemovingANotRequiredComponentLeavesTheNode) {
    NodeList* list = engine.getNodeList<MoveNode>();
    Entity entity;
    entity.add(&position).add(&velocity).add(&health);
    engine.addEntity(&entity);
    // Health is not among the fields of MoveNode, so its removal must not touch the node. Removing
    // the velocity does take the node away.
    entity.remove<HealthCom>();
    EXPECT_EQ(walk(list).size(), 1u);
    entity.remove<VelocityCom>();
    EXPECT_TRUE(walk(list).empty());
}

TEST_F(NodeFamilyTest, ReplacingARequiredComponentOutsideAnUpdateReusesTheNode) {
    NodeList* list = engine.getNodeList<MoveNode>();
    NodeWatcher watcher;
    watcher.watch(list);
    Entity entity;
    entity.add(&position).add(&velocity);
    engine.addEntity(&entity);
    PositionCom replacement;
    // Adding a second component of the same class first takes the old one out. Watchers therefore
    // hear a removal followed by an addition, not a silent swap.
    entity.add(&replacement);
    ASSERT_EQ(watcher.removed.size(), 1u);
    EXPECT_EQ(watcher.removedPositions[0], &position);  // still held the old component
    ASSERT_EQ(watcher.added.size(), 2u);
    EXPECT_EQ(watcher.added[1], watcher.added[0]);  // same node, straight from the free list
    EXPECT_EQ(static_cast<MoveNode*>(list->head)->position, &replacement);
}

TEST_F(NodeFamilyTest, NodeListForExistingEntitiesIsFilledBeforeTheCallerCanListen) {
    Entity a, b, c;
    a.add(&position).add(&velocity);
    PositionCom p2;
    VelocityCom v2;
    c.add(&p2).add(&v2);
    engine.addEntity(&a);
    engine.addEntity(&b);
    engine.addEntity(&c);
    // The family looks through the entities already in the engine when it is created. It takes a
    // and c in engine order and passes over b, which has no components.
    NodeList* list = engine.getNodeList<MoveNode>();
    NodeWatcher watcher;
    watcher.watch(list);
    std::vector<Node*> nodes = walk(list);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->entity, &a);
    EXPECT_EQ(nodes[1]->entity, &c);
    // Those additions happened before the caller had the list, so code that asks for a list late
    // must walk it once as well as listen.
    EXPECT_TRUE(watcher.added.empty());
    EXPECT_EQ(engine.getNodeList<MoveNode>(), list);  // one family per node type
    engine.removeAllEntities();                       // while the watcher still listens
}

TEST_F(NodeFamilyTest, NodeRemovedOutsideAnUpdateIsClearedAtOnce) {
    NodeList* list = engine.getNodeList<MoveNode>();
    Entity a, b;
    PositionCom p2;
    VelocityCom v2;
    a.add(&position).add(&velocity);
    b.add(&p2).add(&v2);
    engine.addEntity(&a);
    engine.addEntity(&b);
    // The pointer stays readable after the removal because the node object is kept for reuse.
    auto* node = static_cast<MoveNode*>(list->head);
    a.destroy();
    EXPECT_EQ(node->entity, nullptr);
    EXPECT_EQ(node->position, nullptr);
    EXPECT_EQ(node->velocity, nullptr);
    EXPECT_EQ(node->next, nullptr);
    EXPECT_EQ(list->head->entity, &b);
}

// Walks the move list; while it stands on the first entity's node it destroys that entity and
// then the second one.
struct ChainDestroyingSystem : System {
    NodeList* list = nullptr;
    Entity* first = nullptr;
    Entity* second = nullptr;
    std::vector<bool> reachedWithFields;
    void addToEngine(EntityEngine* engine) override { list = engine->getNodeList<MoveNode>(); }
    void update(double) override {
        // The loop steps on through node->next after its own node has been removed, which works
        // only as long as removed nodes keep their links during an update.
        for (Node* node = list->head; node; node = node->next) {
            auto* move = static_cast<MoveNode*>(node);
            reachedWithFields.push_back(move->position != nullptr && move->velocity != nullptr);
            if (node->entity == first) {
                // Destroying the second entity too makes the kept link of the first node lead to
                // another removed node, and the walk must get through both to reach the third.
                first->destroy();
                second->destroy();
            }
        }
    }
};

TEST_F(NodeFamilyTest, NodesRemovedDuringAnUpdateStayIntactUntilItEnds) {
    ChainDestroyingSystem system;
    // Adding the system calls addToEngine, which fetches the list. This must come before the walk
    // below reads system.list.
    engine.addSystem(&system, 0);
    Entity* entities[4];
    for (Entity*& entity : entities) {
        entity = engine.createPoolableEntity();
        entity->add(entity->createComponent<PositionCom>()).add(entity->createComponent<VelocityCom>());
        engine.addEntity(entity);
    }
    // The node pointers are recorded before the update, as two of them will no longer be reachable
    // from the list.
    std::vector<Node*> nodes = walk(system.list);
    system.first = entities[0];
    system.second = entities[1];

    int completions = 0;
    engine.updateComplete.add([&] { ++completions; });
    engine.update(0.016);
    // All four nodes were reached: the removed ones through their kept links, fields still set.
    EXPECT_EQ(system.reachedWithFields, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(walk(system.list), (std::vector<Node*>{nodes[2], nodes[3]}));
    // After the update both removed nodes are cleared and free.
    for (Node* node : {nodes[0], nodes[1]}) {
        auto* move = static_cast<MoveNode*>(node);
        EXPECT_EQ(move->entity, nullptr);
        EXPECT_EQ(move->position, nullptr);
        EXPECT_EQ(move->next, nullptr);
    }
    // The cache release was registered once for both removals and removed itself.
    EXPECT_EQ(engine.updateComplete.numListeners(), 1);
    EXPECT_EQ(completions, 1);
    // The system is a local of this test while the engine belongs to the fixture and outlives it,
    // so it is taken out before it goes out of scope.
    engine.removeAllSystems();
    engine.removeAllEntities();
}

TEST_F(NodeFamilyTest, ComponentsOfAPooledEntityRemovedDuringAnUpdateAreResetButValid) {
    NodeList* list = engine.getNodeList<MoveNode>();
    Entity* entity = engine.createPoolableEntity();
    auto* pos = entity->createComponent<PositionCom>();
    // A non-zero value, so that the reset to 0 can be seen.
    pos->x = 9;
    entity->add(pos).add(entity->createComponent<VelocityCom>());
    engine.addEntity(entity);
    auto* node = static_cast<MoveNode*>(list->head);
    struct Killer : System {
        MoveNode* node;
        // Starts at a value that neither the original 9 nor the reset 0 can be mistaken for, so a
        // result of 0 proves that the read took place.
        double seenX = -1;
        void update(double) override {
            // Destroying a pooled entity resets its components at once, but the node lets go of
            // them only when the update is over. A system may still follow the pointer and finds
            // reset data there.
            node->entity->destroy();
            seenX = node->position->x;  // the node still holds the (reset) component
        }
    } killer;
    killer.node = node;
    engine.addSystem(&killer, 0);
    engine.update(0.016);
    EXPECT_EQ(killer.seenX, 0);
    // With the update complete, the deferred clearing has been done.
    EXPECT_EQ(node->position, nullptr);
    engine.removeAllSystems();
}

TEST_F(NodeFamilyTest, DestroyingAnEntityAgainWhileItLeavesDoesNothing) {
    NodeList* list = engine.getNodeList<MoveNode>();
    Entity before, after;
    PositionCom p2, p3;
    VelocityCom v2, v3;
    before.add(&p2).add(&v2);
    after.add(&p3).add(&v3);
    Entity* pooled = engine.createPoolableEntity();
    pooled->add(pooled->createComponent<PositionCom>()).add(pooled->createComponent<VelocityCom>());
    engine.addEntity(&before);
    engine.addEntity(pooled);
    engine.addEntity(&after);
    int removals = 0;
    list->nodeRemoved.add([&](Node* node) {
        ++removals;
        // The node still refers to its entity during the announcement, which is what makes this
        // nested call possible. It must return without starting a second removal.
        node->entity->destroy();  // a second destroy, from inside the first one
    });
    pooled->destroy();
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(engine.entities(), (std::vector<Entity*>{&before, &after}));
    // The pooled entity stood between these two. Its neighbours must end up joined to each other,
    // as a removal carried out twice could damage these links.
    EXPECT_EQ(before.next, &after);
    EXPECT_EQ(after.previous, &before);
    // The entity went back to the pool once and comes out again.
    EXPECT_EQ(engine.createPoolableEntity(), pooled);
    pool.recycle(pooled);
    // The listener destroys each entity whose node it sees and counts into a local variable, so it
    // is detached before the final cleanup.
    list->nodeRemoved.removeAll();
    engine.removeAllEntities();
}

TEST_F(NodeFamilyTest, RemovingAllEntitiesFromAListenerOfARemovalFinishesEveryOne) {
    NodeList* list = engine.getNodeList<MoveNode>();
    Entity a, b;
    PositionCom p2;
    VelocityCom v2;
    a.add(&position).add(&velocity);
    b.add(&p2).add(&v2);
    engine.addEntity(&a);
    engine.addEntity(&b);
    int removals = 0;
    list->nodeRemoved.add([&](Node*) {
        // The nested call starts while a is only partly removed. It must finish b without
        // announcing a again, so the total is 2, one for each entity.
        if (++removals == 1)
            engine.removeAllEntities();
    });
    a.destroy();
    EXPECT_EQ(removals, 2);
    EXPECT_TRUE(engine.entities().empty());
    // The tail is checked as well as the entity list, because a nested removal could empty one and
    // leave the other pointing at a removed entity.
    EXPECT_EQ(engine.entityList.tail, nullptr);
    EXPECT_EQ(a.space, nullptr);
    EXPECT_EQ(b.space, nullptr);
}

// Shares the velocity with MoveNode, so one arriving VelocityCom can complete both node types at
// the same time.
struct SpeedHealthNode : Node {
    VelocityCom* velocity = nullptr;
    HealthCom* health = nullptr;
    // Lists the pointer members to be filled. An entity needs a component for each one listed
    // before it gets a node.
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&SpeedHealthNode::velocity, &SpeedHealthNode::health>();
    }
};

// The first family's listener destroys every entity that gets a node there; the later family
// must then not keep a node for an entity that is no longer in the engine.
TEST_F(NodeFamilyTest, EntityDestroyedByAnEarlierFamilyIsTakenByNoLaterFamily) {
    // This family is requested first, so it hears of an entity before the later one does.
    NodeList* first = engine.getNodeList<MoveNode>();
    NodeList* later = engine.getNodeList<SpeedHealthNode>();
    first->nodeAdded.add([](Node* node) { node->entity->destroy(); });

    Entity joining;
    joining.add(&position).add(&velocity).add(&health);
    // The entity is destroyed inside this call, by the listener of the first family. The later
    // family must notice that it has left the engine, or it would hold a node for it.
    engine.addEntity(&joining);
    EXPECT_EQ(joining.space, nullptr);
    EXPECT_EQ(first->head, nullptr);
    EXPECT_EQ(later->head, nullptr);

    // The same when the component that completes both node types arrives.
    Entity completed;
    PositionCom p2;
    VelocityCom v2;
    HealthCom h2;
    completed.add(&p2).add(&h2);
    engine.addEntity(&completed);
    // The entity has position and health so far. The velocity completes both types at once and
    // leads to the same nested destruction through the component path.
    completed.add(&v2);
    EXPECT_EQ(completed.space, nullptr);
    EXPECT_EQ(first->head, nullptr);
    EXPECT_EQ(later->head, nullptr);
}

TEST_F(NodeFamilyTest, ReleasingANodeListEmptiesItAndAnnouncesEachNode) {
    NodeList* list = engine.getNodeList<MoveNode>();
    NodeWatcher watcher;
    watcher.watch(list);
    Entity entity;
    entity.add(&position).add(&velocity);
    engine.addEntity(&entity);
    // Releasing removes the remaining node like any other removal, so watchers hear of it once.
    engine.releaseNodeList<MoveNode>();
    EXPECT_EQ(watcher.removed.size(), 1u);
    EXPECT_EQ(list->head, nullptr);  // a released list stays valid for whoever still holds it
    entity.remove<VelocityCom>();
    EXPECT_EQ(watcher.removed.size(), 1u);  // and hears nothing more
    // Makes the entity complete again while no family tracks it, so the new family has to find it
    // by looking through the engine.
    entity.add(&velocity);
    // A later request makes a new family that finds the entity again.
    NodeList* again = engine.getNodeList<MoveNode>();
    EXPECT_EQ(walk(again).size(), 1u);
    engine.releaseNodeList<HealthNode>();  // no family: nothing happens
}

TEST_F(NodeFamilyTest, FamiliesOfDifferentNodeTypesTrackTheSameEntity) {
    NodeList* moves = engine.getNodeList<MoveNode>();
    NodeList* healths = engine.getNodeList<HealthNode>();
    Entity entity;
    engine.addEntity(&entity);
    entity.add(&health);
    EXPECT_EQ(walk(healths).size(), 1u);
    EXPECT_TRUE(walk(moves).empty());
    entity.add(&position).add(&velocity);
    EXPECT_EQ(walk(moves).size(), 1u);
    // One destroy must reach every family that holds the entity, so both lists are empty
    // afterwards.
    entity.destroy();
    EXPECT_TRUE(walk(moves).empty());
    EXPECT_TRUE(walk(healths).empty());
}

}  // namespace
