#pragma once
#include <memory>
#include <vector>

#include "framework/entities/IComponentProvider.h"
#include "framework/utility/ClassKey.h"

class StateComponentMapping;

// One named state of an EntityStateMachine: a provider per component class.
class EntityState {
public:
    struct ProviderEntry {
        ClassKey componentClass;
        std::shared_ptr<IComponentProvider> provider;
    };

    EntityState();
    ~EntityState();
    EntityState(const EntityState&) = delete;
    EntityState& operator=(const EntityState&) = delete;

    // Starts mapping the class; the mapping at once sets a ComponentTypeProvider for it.
    StateComponentMapping& add(ClassKey componentClass);
    template <class T>
    StateComponentMapping& add() {
        return add(ClassKey::of<T>());
    }

    IComponentProvider* get(ClassKey componentClass) const;
    bool has(ClassKey componentClass) const;

    // Replaces (or sets) the provider of the class, keeping the class's place in the order.
    void setProvider(ClassKey componentClass, std::shared_ptr<IComponentProvider> provider);

    // In order of first mapping.
    std::vector<ProviderEntry> providers;

private:
    std::vector<std::unique_ptr<StateComponentMapping>> _mappings;
};
