#pragma once
#include <memory>
#include <vector>

#include "framework/entities/NodeType.h"

// A family's stock of nodes: a free list, and a cache of the nodes removed during the
// running update, which keep their entity, their component fields and their next until
// the update has ended. The pool owns every node it made.
class NodePool {
public:
    explicit NodePool(const NodeType& nodeType);
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    Node* get();
    // Clears the node's fields, entity and next, and puts it on the free list.
    void dispose(Node* node);
    // Keeps the node as it is until releaseCache().
    void cache(Node* node);
    // Disposes every cached node, the last cached first.
    void releaseCache();

private:
    Node* tail = nullptr;
    Node* cacheTail = nullptr;
    NodeType nodeClass;
    const std::vector<NodeField>& components;
    std::vector<std::unique_ptr<Node>> _allNodes;
};
