#include "framework/entities/ListenerNodePool.h"

#include "framework/entities/ListenerNode.h"

ListenerNodePool::ListenerNodePool() = default;

ListenerNodePool::~ListenerNodePool() {
    for (auto& node : _allNodes)
        node->releaseCallable();
}

ListenerNode* ListenerNodePool::get() {
    if (tail) {
        ListenerNode* node = tail;
        tail = node->previous;
        node->previous = nullptr;
        return node;
    }
    _allNodes.push_back(std::make_unique<ListenerNode>());
    return _allNodes.back().get();
}

void ListenerNodePool::dispose(ListenerNode* node) {
    node->releaseCallable();
    node->hasListener = false;
    node->once = false;
    node->next = nullptr;
    node->id = ListenerId{};
    node->previous = tail;
    tail = node;
}

void ListenerNodePool::cache(ListenerNode* node) {
    node->previous = cacheTail;
    cacheTail = node;
}

void ListenerNodePool::releaseCache() {
    while (cacheTail) {
        ListenerNode* node = cacheTail;
        cacheTail = node->previous;
        dispose(node);
    }
}
