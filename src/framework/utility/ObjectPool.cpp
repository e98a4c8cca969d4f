/*
 * Sorts pooled objects into one list per exact class and passes each call on to the list
 * concerned. Priming, fetching and recycling make a missing list on the way, while queries,
 * clearing and forgetting only look one up. An object is fetched, used by its holder, then
 * recycled or, if the holder deletes it, forgotten.
 */
#include "framework/utility/ObjectPool.h"

#include <iostream>
#include <stdexcept>

#include "framework/utility/ObjectPoolList.h"

ObjectPool::ObjectPool(int newFetchPrefetchCount) : _newItemPrefetchCount(newFetchPrefetchCount) {
    if (newFetchPrefetchCount < 1)
        throw std::invalid_argument("Must be >= 1");
}

ObjectPool::~ObjectPool() = default;

// _poolOrder keeps plain pointers to lists that the map owns. They stay valid because no list is
// taken out of the map before the pool goes, and a rehash moves only the unique_ptr, not the list.
ObjectPoolList& ObjectPool::listOf(ClassKey type) {
    auto found = _pools.find(type);
    if (found != _pools.end())
        return *found->second;
    auto list = std::make_unique<ObjectPoolList>(type, _newItemPrefetchCount);
    ObjectPoolList& result = *list;
    _pools.emplace(type, std::move(list));
    _poolOrder.push_back(&result);
    return result;
}

void ObjectPool::prime(ClassKey type, int count) {
    ObjectPoolList& list = listOf(type);
    for (int i = 0; i < count; ++i)
        list.expand();
}

IPoolable* ObjectPool::fetch(ClassKey type) {
    return listOf(type).fetch();
}

// Takes in an object the pool did not make as well, making a list for its class if there is none.
void ObjectPool::recycle(IPoolable* object) {
    listOf(ClassKey::ofObject(*object)).recycle(object);
}

// Unlike recycle(), skips null, unlisted objects and objects already back in the pool.
void ObjectPool::tryRecycle(IPoolable* object) {
    if (object && isRecyclable(object))
        recycle(object);
}

void ObjectPool::clearPoolList(ClassKey type) {
    auto found = _pools.find(type);
    if (found != _pools.end())
        found->second->clear();
}

void ObjectPool::clearAllPoolLists() {
    for (ObjectPoolList* list : _poolOrder)
        list->clear();
}

bool ObjectPool::isRecyclable(const IPoolable* object) const {
    if (!object)
        return false;
    auto found = _pools.find(ClassKey::ofObject(*object));
    if (found == _pools.end())
        return false;
    return found->second->isFromPool(object) && !found->second->isAvailable(object);
}

bool ObjectPool::forget(const IPoolable* object) {
    if (!object)
        return false;
    auto found = _pools.find(ClassKey::ofObject(*object));
    // A class without a list has nothing to forget, so the holder may delete the object.
    return found == _pools.end() || found->second->forget(object);
}

std::vector<ObjectPool::ListSize> ObjectPool::sizes() const {
    std::vector<ListSize> result;
    for (const ObjectPoolList* list : _poolOrder)
        result.push_back(ListSize{list->type(), list->totalSize(), list->currentSize()});
    return result;
}

void ObjectPool::print() const {
    std::cerr << "POOL DATA\n";
    for (const ListSize& list : sizes()) {
        std::cerr << "Pool list : " << list.type.name() << " total size " << list.total << " current size "
                  << list.available << "\n";
    }
    std::cerr << "END POOL DATA" << std::endl;
}
