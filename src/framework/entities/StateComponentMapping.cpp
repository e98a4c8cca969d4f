/*
 * Turns each with-operation into a component provider and passes it to setProvider(), which stores
 * it here and registers it with the owning state. The state files it under the class the mapping
 * was made for, even when withType() or withSingleton() is given another class.
 */
#include "framework/entities/StateComponentMapping.h"

#include "framework/entities/ComponentInstanceProvider.h"
#include "framework/entities/ComponentSingletonProvider.h"
#include "framework/entities/ComponentTypeProvider.h"
#include "framework/entities/DynamicComponentProvider.h"
#include "framework/entities/EntityState.h"

StateComponentMapping::StateComponentMapping(EntityState* creatingState, ClassKey componentType)
    : _componentType(componentType), _creatingState(creatingState) {
    // A new mapping starts with a type provider for its own class, so the state has one even if no
    // with-operation follows. creatingState must be usable by now, as setProvider() calls it.
    withType(componentType);
}

void StateComponentMapping::setProvider(std::shared_ptr<IComponentProvider> provider) {
    // The copy has to come first, since provider is empty after the move below.
    _provider = provider;
    _creatingState->setProvider(_componentType, std::move(provider));
}

StateComponentMapping& StateComponentMapping::withInstance(IPoolable* component) {
    setProvider(std::make_shared<ComponentInstanceProvider>(component));
    return *this;
}

StateComponentMapping& StateComponentMapping::withType(ClassKey type) {
    setProvider(std::make_shared<ComponentTypeProvider>(type));
    return *this;
}

StateComponentMapping& StateComponentMapping::withSingleton() {
    return withSingleton(_componentType);
}

StateComponentMapping& StateComponentMapping::withSingleton(ClassKey type) {
    setProvider(std::make_shared<ComponentSingletonProvider>(type));
    return *this;
}

StateComponentMapping& StateComponentMapping::withMethod(IPoolable* (*method)()) {
    setProvider(std::make_shared<DynamicComponentProvider>(method));
    return *this;
}

StateComponentMapping& StateComponentMapping::withMethod(std::function<IPoolable*()> method,
                                                         const void* identity) {
    setProvider(std::make_shared<DynamicComponentProvider>(std::move(method), identity));
    return *this;
}

StateComponentMapping& StateComponentMapping::withProvider(std::shared_ptr<IComponentProvider> provider) {
    setProvider(std::move(provider));
    return *this;
}

StateComponentMapping& StateComponentMapping::add(ClassKey componentClass) {
    // The chain goes on with the returned mapping, so later with-operations in it no longer act on
    // this one.
    return _creatingState->add(componentClass);
}
