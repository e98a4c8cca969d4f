#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/entities/EntityState.h"

class Entity;

// Named states of one entity, each a set of components. Changing the state takes the old
// state's components off the entity and puts the new state's on, keeping those that both
// states provide identically.
class EntityStateMachine {
public:
    explicit EntityStateMachine(Entity* entity);

    // Makes an empty state, registers it under the name (replacing one) and returns it.
    EntityState& createState(const std::string& name);
    EntityStateMachine& addState(const std::string& name, std::shared_ptr<EntityState> state);
    // Throws "Entity state <name> doesn't exist" for a name never registered.
    void changeState(std::string_view name);
    const std::string& currentStateName() const { return _currentStateName; }

    Entity* entity;
    std::shared_ptr<EntityState> currentState;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::unordered_map<std::string, std::shared_ptr<EntityState>, NameHash, std::equal_to<>> states;
    std::string _currentStateName;
};
