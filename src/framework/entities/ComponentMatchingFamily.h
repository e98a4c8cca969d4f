#pragma once
#include <vector>

#include "framework/entities/IFamily.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/NodePool.h"
#include "framework/entities/NodeType.h"
#include "framework/utility/IntrusiveHashSet.h"

class EntityEngine;

// Keeps exactly one node for each entity of the engine that has every component the node
// type requires. Nodes removed while the engine updates stay intact until the update ends.
class ComponentMatchingFamily : public IFamily {
public:
    ComponentMatchingFamily(const NodeType& nodeClass, EntityEngine* engine);
    ~ComponentMatchingFamily() override;

    NodeList* nodeList() override { return &nodes; }
    void newEntity(Entity* entity) override;
    void removeEntity(Entity* entity) override;
    void componentAddedToEntity(Entity* entity, ClassKey componentClass) override;
    void componentRemovedFromEntity(Entity* entity, ClassKey componentClass) override;
    void cleanUp() override;

private:
    struct NodeTraits {
        using Key = Entity*;
        static Entity* const& key(const Node& node) { return node.entity; }
        static Node*& link(Node& node) { return node._familyLink; }
        static std::size_t hash(Entity* entity) {
            return mixHashBits(reinterpret_cast<std::uintptr_t>(entity));
        }
    };

    void addIfMatch(Entity* entity);
    void removeIfMatch(Entity* entity);
    void releaseNodePoolCache();

    NodeList nodes;
    IntrusiveHashSet<Node, NodeTraits> entities;
    NodeType nodeClass;
    const std::vector<NodeField>& components;
    NodePool nodePool;
    EntityEngine* engine;
};
