#pragma once
#include <functional>
#include <memory>

#include "framework/entities/IComponentProvider.h"
#include "framework/utility/ClassKey.h"

class EntityState;
class IPoolable;

// The mapping of one component class in a state; every with-operation replaces the state's
// provider for the class and returns the mapping, so that calls chain.
class StateComponentMapping {
public:
    StateComponentMapping(EntityState* creatingState, ClassKey componentType);

    StateComponentMapping& withInstance(IPoolable* component);
    StateComponentMapping& withType(ClassKey type);
    template <class T>
    StateComponentMapping& withType() {
        return withType(ClassKey::of<T>());
    }
    StateComponentMapping& withSingleton();
    StateComponentMapping& withSingleton(ClassKey type);
    template <class T>
    StateComponentMapping& withSingleton() {
        return withSingleton(ClassKey::of<T>());
    }
    StateComponentMapping& withMethod(IPoolable* (*method)());
    // A closure as the method; providers given the same identity token count as one.
    StateComponentMapping& withMethod(std::function<IPoolable*()> method, const void* identity = nullptr);
    StateComponentMapping& withProvider(std::shared_ptr<IComponentProvider> provider);

    // A new mapping in the same state.
    StateComponentMapping& add(ClassKey componentClass);
    template <class T>
    StateComponentMapping& add() {
        return add(ClassKey::of<T>());
    }

    ClassKey componentType() const { return _componentType; }
    IComponentProvider* provider() const { return _provider.get(); }

private:
    void setProvider(std::shared_ptr<IComponentProvider> provider);

    ClassKey _componentType;
    EntityState* _creatingState;
    std::shared_ptr<IComponentProvider> _provider;
};
