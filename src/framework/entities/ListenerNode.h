#pragma once
#include <cstddef>

#include "framework/entities/ListenerId.h"

// One registered listener of a signal: its links, its identity and the callable itself,
// stored inside the node so that adding and dispatching never allocate once the node exists.
class ListenerNode {
public:
    static constexpr std::size_t STORAGE_SIZE = 4 * sizeof(void*);

    using ErasedInvoke = void (*)();

    ListenerNode* previous = nullptr;
    ListenerNode* next = nullptr;
    ListenerNode* hashNext = nullptr;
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
