#pragma once
#include <cstddef>
#include <vector>

#include "platform/memory/BlockPool.h"

// A hash set whose elements carry their own chain link, so that inserting and erasing never
// allocates once the bucket array has grown to the largest size it needs. Bucket arrays come from the
// block pool (game thread only): a new set's first buckets allocate nothing once the pool is warm.
// Traits: Key, static const Key& key(const T&), static T*& link(T&), static std::size_t hash(const Key&).
template <class T, class Traits>
class IntrusiveHashSet {
public:
    using Key = typename Traits::Key;

    T* find(const Key& key) const {
        if (_buckets.empty())
            return nullptr;
        for (T* item = _buckets[bucketOf(key)]; item; item = Traits::link(*item)) {
            if (Traits::key(*item) == key)
                return item;
        }
        return nullptr;
    }

    // The caller makes sure no element with an equal key is present.
    void insert(T* item) {
        if (_size + 1 > _buckets.size())
            grow();
        T*& head = _buckets[bucketOf(Traits::key(*item))];
        Traits::link(*item) = head;
        head = item;
        ++_size;
    }

    bool erase(T* item) {
        if (_buckets.empty())
            return false;
        T** slot = &_buckets[bucketOf(Traits::key(*item))];
        while (*slot) {
            if (*slot == item) {
                *slot = Traits::link(*item);
                Traits::link(*item) = nullptr;
                --_size;
                return true;
            }
            slot = &Traits::link(**slot);
        }
        return false;
    }

    void clear() {
        for (T*& head : _buckets) {
            while (head) {
                T* item = head;
                head = Traits::link(*item);
                Traits::link(*item) = nullptr;
            }
        }
        _size = 0;
    }

    std::size_t size() const { return _size; }

private:
    std::size_t bucketOf(const Key& key) const { return Traits::hash(key) & (_buckets.size() - 1); }

    void grow() {
        Buckets old;
        old.swap(_buckets);
        _buckets.assign(old.empty() ? 8 : old.size() * 2, nullptr);
        for (T* head : old) {
            while (head) {
                T* item = head;
                head = Traits::link(*item);
                T*& bucket = _buckets[bucketOf(Traits::key(*item))];
                Traits::link(*item) = bucket;
                bucket = item;
            }
        }
    }

    using Buckets = std::vector<T*, platform::BlockAllocator<T*>>;
    Buckets _buckets;
    std::size_t _size = 0;
};

// Spreads the bits of a pointer or small integer over the whole word (aligned pointers have
// their low bits clear, and the set picks buckets by the low bits).
inline std::size_t mixHashBits(std::size_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return value;
}
