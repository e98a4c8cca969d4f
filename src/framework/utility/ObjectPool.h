#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/utility/ClassKey.h"
#include "framework/utility/IPoolable.h"

class ObjectPoolList;

// Keeps objects for reuse, one list per exact class. Hands out the most recently made or
// returned object of a class; resets an object (its recycle()) when it comes back.
// The pool owns the objects that are available in it and releases them when it goes.
class ObjectPool {
public:
    explicit ObjectPool(int newFetchPrefetchCount);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void prime(ClassKey type, int count);
    template <class T>
    void prime(int count) {
        prime(ClassKey::of<T>(), count);
    }

    IPoolable* fetch(ClassKey type);
    template <class T>
    T* fetch() {
        return static_cast<T*>(fetch(ClassKey::of<T>()));
    }

    void recycle(IPoolable* object);
    void tryRecycle(IPoolable* object);
    void clearPoolList(ClassKey type);
    void clearAllPoolLists();
    bool isRecyclable(const IPoolable* object) const;
    // For a holder that deletes an object instead of returning it: forgets that the object was handed
    // out, so that it does not stay listed (and no later object at its address passes for it). Returns
    // false, changing nothing, when the object is available in the pool: it is the pool's, not to delete.
    bool forget(const IPoolable* object);
    struct ListSize {
        ClassKey type;
        int total;      // objects of the class the pool made
        int available;  // of them, those in the pool now
    };
    // The size of every list, in order of making.
    std::vector<ListSize> sizes() const;
    // Writes the size of every list to standard error.
    void print() const;

private:
    ObjectPoolList& listOf(ClassKey type);

    int _newItemPrefetchCount;
    std::unordered_map<ClassKey, std::unique_ptr<ObjectPoolList>> _pools;
    std::vector<ObjectPoolList*> _poolOrder;  // lists in order of making, for print()
};
