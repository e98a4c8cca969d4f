/*
 * Recycles nodes through two stacks, free and cached, both chained through previous. cache()
 * leaves next untouched, so a walk standing on a removed node can go on.
 */
#include "framework/entities/NodePool.h"

NodePool::NodePool(const NodeType& nodeType) : nodeClass(nodeType), components(nodeType.fields->fields()) {}

Node* NodePool::get() {
    if (tail) {
        Node* node = tail;
        tail = node->previous;
        node->previous = nullptr;
        return node;
    }
    _allNodes.emplace_back(nodeClass.create());
    return _allNodes.back().get();
}

void NodePool::dispose(Node* node) {
    for (const NodeField& field : components)
        field.clear(node);
    node->entity = nullptr;
    node->next = nullptr;
    node->previous = tail;
    tail = node;
}

void NodePool::cache(Node* node) {
    node->previous = cacheTail;
    cacheTail = node;
}

void NodePool::releaseCache() {
    while (cacheTail) {
        Node* node = cacheTail;
        // Read previous first: dispose() overwrites it to chain the free list.
        cacheTail = node->previous;
        dispose(node);
    }
}
