/*
 * Switches an entity between named component sets by working out the difference between the old
 * and new state. changeState collects the new providers, strikes out those the old state supplies
 * identically, removes the other old components and then adds what is left.
 */
#include "framework/entities/EntityStateMachine.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/entities/Entity.h"

namespace {

using Change = std::vector<std::pair<ClassKey, IComponentProvider*>>;

// The working map of changes that are not nested, shared by every machine of the program.
Change& sharedScratch() {
    static Change scratch;
    return scratch;
}
int changeDepth = 0;

// Counts down on an exception too, so the shared map becomes available again.
struct ChangeScope {
    ChangeScope() { ++changeDepth; }
    ~ChangeScope() { --changeDepth; }
};

}  // namespace

EntityStateMachine::EntityStateMachine(Entity* entity) : entity(entity) {}

EntityState& EntityStateMachine::createState(const std::string& name) {
    auto state = std::make_shared<EntityState>();
    EntityState& result = *state;
    states[name] = std::move(state);
    return result;
}

EntityStateMachine& EntityStateMachine::addState(const std::string& name,
                                                 std::shared_ptr<EntityState> state) {
    states[name] = std::move(state);
    return *this;
}

void EntityStateMachine::changeState(std::string_view name) {
    _currentStateName.assign(name);
    auto found = states.find(name);
    if (found == states.end()) {
        throw std::logic_error("Entity state " + std::string(name) + " doesn't exist");
    }
    // This copy keeps the state alive if a listener registers another one under the same name
    // during the change.
    std::shared_ptr<EntityState> newState = found->second;
    if (newState == currentState)
        return;

    // A change started from a listener of an outer change gets a map of its own.
    Change nested;
    // The depth is read before ChangeScope raises it, so an outermost change sees 0 and takes the
    // shared map.
    Change& toAdd = changeDepth == 0 ? sharedScratch() : nested;
    ChangeScope scope;
    toAdd.clear();
    for (const EntityState::ProviderEntry& entry : newState->providers) {
        toAdd.emplace_back(entry.componentClass, entry.provider.get());
    }
    // Going from A, B to B, C with equal identifiers for B, toAdd starts as B, C; A is removed, B
    // is struck out and C is added. With different identifiers B is removed and added anew.
    if (currentState) {
        for (const EntityState::ProviderEntry& entry : currentState->providers) {
            auto kept = toAdd.end();
            for (auto it = toAdd.begin(); it != toAdd.end(); ++it) {
                if (it->first == entry.componentClass) {
                    if (it->second->identifier() == entry.provider->identifier())
                        kept = it;
                    break;
                }
            }
            if (kept != toAdd.end()) {
                toAdd.erase(kept);
            } else {
                entity->remove(entry.componentClass);
            }
        }
    }
    for (const auto& [componentClass, provider] : toAdd)
        entity->add(provider->getComponent(), componentClass);
    currentState = std::move(newState);
}
