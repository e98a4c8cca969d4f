/*
 * Keeps an ordered list of component classes with their providers, searched linearly, and owns the
 * mapping objects handed out by add.
 */
#include "framework/entities/EntityState.h"

#include "framework/entities/StateComponentMapping.h"

// Defined here, where StateComponentMapping is complete, as destroying the vector of unique_ptr
// needs.
EntityState::EntityState() = default;
EntityState::~EntityState() = default;

StateComponentMapping& EntityState::add(ClassKey componentClass) {
    // Each mapping sits behind its own unique_ptr, so the returned reference survives growth of
    // the vector.
    _mappings.push_back(std::make_unique<StateComponentMapping>(this, componentClass));
    return *_mappings.back();
}

IComponentProvider* EntityState::get(ClassKey componentClass) const {
    for (const ProviderEntry& entry : providers) {
        if (entry.componentClass == componentClass)
            return entry.provider.get();
    }
    return nullptr;
}

bool EntityState::has(ClassKey componentClass) const {
    return get(componentClass) != nullptr;
}

void EntityState::setProvider(ClassKey componentClass, std::shared_ptr<IComponentProvider> provider) {
    for (ProviderEntry& entry : providers) {
        if (entry.componentClass == componentClass) {
            entry.provider = std::move(provider);
            return;
        }
    }
    providers.push_back({componentClass, std::move(provider)});
}
