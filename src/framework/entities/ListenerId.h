#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/utility/IntrusiveHashSet.h"

// The identity of a signal listener. Two listeners with equal identities count as one:
// a handler bound to an object is the object plus the member function, a free function is
// the function itself, a closure is the token it was added with (or a fresh one).
struct ListenerId {
    const void* object = nullptr;
    const void* tag = nullptr;
    std::uintptr_t word0 = 0;
    std::uintptr_t word1 = 0;

    bool operator==(const ListenerId&) const = default;
    bool isValid() const { return object || tag || word0 || word1; }
    std::size_t hash() const {
        std::size_t h = mixHashBits(reinterpret_cast<std::uintptr_t>(object));
        h = mixHashBits(h ^ reinterpret_cast<std::uintptr_t>(tag));
        h = mixHashBits(h ^ word0);
        return mixHashBits(h ^ word1);
    }
};
