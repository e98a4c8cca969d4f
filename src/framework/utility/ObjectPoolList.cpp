/*
 * Keeps the objects of one class as a stack, plus a lookup that gives true for an object lying in
 * the stack and false for one a holder has. Fetching and recycling change both together, and an
 * object without an entry is unknown to the list.
 */
#include "framework/utility/ObjectPoolList.h"

#include <stdexcept>

#include "framework/utility/IPoolable.h"

ObjectPoolList::ObjectPoolList(ClassKey type, int prefetchCount)
    : _type(type), _prefetchCount(prefetchCount) {}

ObjectPoolList::~ObjectPoolList() {
    // The pool owns what is available in it; handed-out objects belong to their holders.
    for (IPoolable* object : _list)
        delete object;
}

void ObjectPoolList::expand() {
    IPoolable* object = _type.create();
    _list.push_back(object);
    _availabilityLookup[object] = true;
    ++_totalSize;
}

IPoolable* ObjectPoolList::fetch() {
    // With a prefetch count of 3, a fetch from an empty list makes three objects, hands out the
    // last and leaves two. The count must be at least 1, or back() would read an empty vector;
    // ObjectPool's constructor checks that.
    if (_list.empty()) {
        for (int i = 0; i < _prefetchCount; ++i)
            expand();
    }
    IPoolable* object = _list.back();
    _list.pop_back();
    _availabilityLookup[object] = false;
    return object;
}

void ObjectPoolList::recycle(IPoolable* object) {
    auto found = _availabilityLookup.find(object);
    if (found != _availabilityLookup.end() && found->second) {
        // Thrown before the object is reset or pushed, so a refused return changes nothing. A
        // second push would let two fetches hand out the same object.
        throw std::logic_error(
            "Object cannot be recycled in pool.\nEnsure the object has not all ready been recycled before");
    }
    object->recycle();
    _list.push_back(object);
    if (found != _availabilityLookup.end()) {
        found->second = true;
    } else {
        // An unlisted object, such as one handed out before clear(), is listed from here on.
        _availabilityLookup.emplace(object, true);
    }
}

void ObjectPoolList::clear() {
    for (IPoolable* object : _list)
        delete object;
    _list.clear();
    _availabilityLookup.clear();
}

bool ObjectPoolList::forget(const IPoolable* object) {
    auto found = _availabilityLookup.find(object);
    if (found == _availabilityLookup.end())
        return true;
    if (found->second)
        return false;
    _availabilityLookup.erase(found);
    return true;
}

bool ObjectPoolList::isFromPool(const IPoolable* object) const {
    return _availabilityLookup.find(object) != _availabilityLookup.end();
}

bool ObjectPoolList::isAvailable(const IPoolable* object) const {
    auto found = _availabilityLookup.find(object);
    return found != _availabilityLookup.end() && found->second;
}
