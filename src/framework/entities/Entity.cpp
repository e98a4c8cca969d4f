#include "framework/entities/Entity.h"

#include "framework/entities/EntityEngine.h"
#include "framework/utility/ObjectPool.h"

Entity::Entity() {
    // A pooled entity serves one actor after another; with room for the largest actor's components
    // from the start, taking it for a bigger actor than its last one does not grow its lists.
    components.reserve(COMPONENTS_RESERVED);
    pooledComponents.reserve(COMPONENTS_RESERVED);
}

Entity::~Entity() {
    // An entity made directly that goes while still in an engine leaves it first.
    if (space && !pool)
        space->removeEntity(this);
}

IPoolable* Entity::createComponent(ClassKey type) {
    if (pool) {
        IPoolable* component = pool->fetch(type);
        pooledComponents.push_back(component);
        return component;
    }
    IPoolable* component = type.create();
    _ownedComponents.emplace_back(component);
    return component;
}

Entity& Entity::add(IPoolable* component, ClassKey componentClass) {
    if (has(componentClass))
        remove(componentClass);
    components.push_back({componentClass, component});
    componentAdded.dispatch(this, componentClass);
    return *this;
}

IPoolable* Entity::remove(ClassKey componentClass) {
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->type == componentClass) {
            IPoolable* component = it->component;
            components.erase(it);
            componentRemoved.dispatch(this, componentClass);
            return component;
        }
    }
    return nullptr;
}

IPoolable* Entity::get(ClassKey componentClass) const {
    for (const ComponentEntry& entry : components) {
        if (entry.type == componentClass)
            return entry.component;
    }
    return nullptr;
}

bool Entity::has(ClassKey componentClass) const {
    for (const ComponentEntry& entry : components) {
        if (entry.type == componentClass)
            return true;
    }
    return false;
}

void Entity::destroy() {
    if (space)
        space->removeEntity(this);
}

void Entity::recycle() {
    componentAdded.removeAll();
    componentRemoved.removeAll();
    components.clear();
    pooledComponents.clear();
    previous = nullptr;
    next = nullptr;
    space = nullptr;
    pool = nullptr;
    _isActive = false;
    ++useCount;
}
