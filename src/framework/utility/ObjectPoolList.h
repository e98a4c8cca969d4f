#pragma once
#include <unordered_map>
#include <vector>

#include "framework/utility/ClassKey.h"

class IPoolable;

// The stock of one exact class inside the ObjectPool.
class ObjectPoolList {
public:
    ObjectPoolList(ClassKey type, int prefetchCount);
    ~ObjectPoolList();
    ObjectPoolList(const ObjectPoolList&) = delete;
    ObjectPoolList& operator=(const ObjectPoolList&) = delete;

    // Makes one new object, available at the top of the stack.
    void expand();
    // Hands out the object on top of the stack (making prefetch-count new ones when empty).
    IPoolable* fetch();
    // Resets the object and makes it available; throws on a double return.
    void recycle(IPoolable* object);
    // Releases the available objects and forgets every availability entry.
    void clear();
    // Forgets a handed-out object that its holder is about to delete, so that no later object made at
    // the same address is taken for it. False (and nothing changes) when the object is available here.
    bool forget(const IPoolable* object);
    bool isFromPool(const IPoolable* object) const;
    bool isAvailable(const IPoolable* object) const;

    ClassKey type() const { return _type; }
    int totalSize() const { return _totalSize; }
    int currentSize() const { return static_cast<int>(_list.size()); }

private:
    ClassKey _type;
    int _prefetchCount;
    std::vector<IPoolable*> _list;
    std::unordered_map<const IPoolable*, bool> _availabilityLookup;
    int _totalSize = 0;
};
