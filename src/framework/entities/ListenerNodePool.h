#pragma once
class ListenerNode;

// A signal's own stock of listener nodes: a free list and, while a dispatch runs, a cache of
// the nodes removed during it (each keeps its next so that the dispatch can walk on).
class ListenerNodePool {
public:
    ListenerNodePool();
    ~ListenerNodePool();
    ListenerNodePool(const ListenerNodePool&) = delete;
    ListenerNodePool& operator=(const ListenerNodePool&) = delete;

    ListenerNode* get();
    // Clears the node and puts it on the free list.
    void dispose(ListenerNode* node);
    // Keeps the node (and its next) until releaseCache().
    void cache(ListenerNode* node);
    void releaseCache();

private:
    ListenerNode* tail = nullptr;
    ListenerNode* cacheTail = nullptr;
    ListenerNode* _allNodes = nullptr;  // every node made, chained through poolNext
};
