#include "platform/memory/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CINDER_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define CINDER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define CINDER_POISON(p, n) ((void)(p), (void)(n))
#define CINDER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {

namespace {

static_assert(alignof(std::max_align_t) <= BlockPool::GRAIN, "blocks must keep the global alignment");
constexpr std::size_t CLASSES = BlockPool::MAX_BLOCK / BlockPool::GRAIN;

struct FreeBlock {
    FreeBlock* next;
};

// Plain arrays: nothing to construct or destroy, so the pool works before and after every static object.
FreeBlock* g_free[CLASSES] = {};
std::size_t g_inUse = 0;

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockPool::GRAIN;
}

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    if (size > MAX_BLOCK) {
        return ::operator new(size);
    }
    const std::size_t index = classOf(size);
    ++g_inUse;
    if (FreeBlock* block = g_free[index]) {
        CINDER_UNPOISON(block, (index + 1) * GRAIN);
        g_free[index] = block->next;
        return block;
    }
    return ::operator new((index + 1) * GRAIN);
}

void BlockPool::deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > MAX_BLOCK) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = classOf(size);
    --g_inUse;
    auto* free = static_cast<FreeBlock*>(block);
    free->next = g_free[index];
    g_free[index] = free;
    // The link stays readable; the rest of the block is off limits until it is handed out again.
    CINDER_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                  (index + 1) * GRAIN - sizeof(FreeBlock));
}

std::size_t BlockPool::blocksInUse() {
    return g_inUse;
}

}  // namespace platform
