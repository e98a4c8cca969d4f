#pragma once
// Free lists of small memory blocks for the objects that the battle makes and drops every frame (scene
// node components, the shared-pointer bookkeeping of scene nodes).
//
// Blocks come in size classes of 16 bytes up to MAX_BLOCK bytes. A released block goes onto the free list
// of its class and the next request of that class takes it back, so once a scene has run for a while
// making and dropping its objects allocates nothing. Blocks are never handed back to the system; larger
// requests go straight to the global allocator. Used from the game's one thread only.
//
// In sanitizer builds a block on a free list is poisoned, so that a use after release is still reported.
#include <cstddef>
#include <new>

namespace platform {

class BlockPool {
public:
    static constexpr std::size_t GRAIN = 16;
    static constexpr std::size_t MAX_BLOCK = 512;

    // A block of at least `size` bytes, aligned like the global allocator's.
    static void* allocate(std::size_t size);
    // Gives back a block that allocate(size) handed out, with the same size.
    static void deallocate(void* block, std::size_t size) noexcept;

    // Blocks handed out and not yet given back (for tests).
    static std::size_t blocksInUse();
};

// A standard allocator over the block pool, for the control blocks of shared pointers.
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
