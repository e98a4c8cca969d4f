#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/entities/ComponentCast.h"
#include "framework/entities/Signal2.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IPoolable.h"

class EntityEngine;
class ObjectPool;

// A bag of components, at most one per class key. Announces every addition and removal.
// An entity taken from an engine's pool (createPoolableEntity) is pooled: it goes back to the
// pool, with every component it made through createComponent, when its engine removes it.
class Entity : public IPoolable {
public:
    struct ComponentEntry {
        ClassKey type;
        IPoolable* component;
    };

    // Components an entity has room for before its lists grow: more than the largest actor has.
    static constexpr std::size_t COMPONENTS_RESERVED = 16;

    Entity();
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Dispatched after a component was stored / deleted, with this entity and the class key.
    Signal2<Entity*, ClassKey> componentAdded;
    Signal2<Entity*, ClassKey> componentRemoved;

    EntityEngine* space = nullptr;
    ObjectPool* pool = nullptr;
    Entity* previous = nullptr;
    Entity* next = nullptr;
    // The stored components, in order of storing.
    std::vector<ComponentEntry> components;
    // Every component made by createComponent of this pooled entity, in order of making.
    std::vector<IPoolable*> pooledComponents;
    // Which use of the entity this is: 1 while it serves its first actor, one more each time it goes
    // back to its pool. A handler of a queued message compares it with the count its sender saw, so that
    // a late message about an actor that has gone never reaches the next actor on the same entity.
    unsigned useCount = 1;

    // A component of the class, not attached: from the pool for a pooled entity (and then
    // remembered, to go back with the entity); otherwise made new and kept by this entity.
    IPoolable* createComponent(ClassKey type);
    template <class T>
    T* createComponent() {
        return static_cast<T*>(createComponent(ClassKey::of<T>()));
    }

    // Stores the component under the class (replacing, through remove, one stored there).
    Entity& add(IPoolable* component, ClassKey componentClass);
    // Stores the component under its own exact class.
    template <class T>
    Entity& add(T* component) {
        if (typeid(*component) == typeid(T))
            return add(component, ClassKey::of<T>());
        return add(component, ClassKey::ofObject(*component));
    }

    IPoolable* remove(ClassKey componentClass);
    template <class T>
    T* remove() {
        return ComponentCast::to<T>(remove(ClassKey::of<T>()));
    }

    IPoolable* get(ClassKey componentClass) const;
    // The component stored under T's class, as a T (a debug build stops on one of another class).
    template <class T>
    T* get() const {
        return ComponentCast::to<T>(get(ClassKey::of<T>()));
    }

    bool has(ClassKey componentClass) const;
    template <class T>
    bool has() const {
        return has(ClassKey::of<T>());
    }

    // Asks the entity's engine to remove it; does nothing when it is in no engine.
    void destroy();
    void recycle() override;
    bool isActive() const { return _isActive; }

private:
    friend class EntityEngine;

    bool _isActive = false;
    // Components made by createComponent of an entity made directly; they live as long as it.
    std::vector<std::unique_ptr<IPoolable>> _ownedComponents;
};
