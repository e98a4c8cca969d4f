#pragma once
#include <cstddef>

#include "framework/entities/ListenerId.h"
#include "platform/memory/BlockPool.h"

// One registered listener of a signal: its links, its identity and the callable itself,
// stored inside the node so that adding and dispatching never allocate once the node exists.
// Nodes come from the block pool (game thread only), so the first listener of a new signal (a
// bindable of a freshly made view) allocates nothing once the pool is warm.
class ListenerNode {
public:
    static constexpr std::size_t STORAGE_SIZE = 4 * sizeof(void*);

    static void* operator new(std::size_t size) { return platform::BlockPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        platform::BlockPool::deallocate(block, size);
    }

    using ErasedInvoke = void (*)();

    ListenerNode* previous = nullptr;
    ListenerNode* next = nullptr;
    ListenerNode* hashNext = nullptr;
    ListenerNode* poolNext = nullptr;  // the chain of every node its signal's pool made
    ListenerId id;
    bool once = false;
    // True while the node holds a listener that may be called.
    bool hasListener = false;
    // True while the node waits to join the main list at the end of the running dispatch.
    bool waiting = false;
    ErasedInvoke invoke = nullptr;
    void (*destroyCallable)(void* storage) = nullptr;
    alignas(std::max_align_t) unsigned char storage[STORAGE_SIZE];

    // Destroys the stored callable (kept until the dispatch that may run it has ended).
    void releaseCallable() {
        if (destroyCallable)
            destroyCallable(storage);
        destroyCallable = nullptr;
        invoke = nullptr;
    }
};
