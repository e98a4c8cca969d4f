/*
 * Lends out listener nodes and takes them back on a stack of free nodes linked through previous.
 */
#include "framework/entities/ListenerNodePool.h"

#include "framework/entities/ListenerNode.h"

ListenerNodePool::ListenerNodePool() = default;

ListenerNodePool::~ListenerNodePool() {
    // Walks poolNext, which links the nodes made here whether free or in use, so those still lent
    // out are deleted too.
    while (ListenerNode* node = _allNodes) {
        _allNodes = node->poolNext;
        node->releaseCallable();
        delete node;
    }
}

ListenerNode* ListenerNodePool::get() {
    if (tail) {
        ListenerNode* node = tail;
        tail = node->previous;
        node->previous = nullptr;
        return node;
    }
    auto* node = new ListenerNode();
    node->poolNext = _allNodes;
    _allNodes = node;
    return node;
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

// Parks a removed node with its callable and next link intact until releaseCache, so a dispatch
// standing on it can go on.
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
