#pragma once

class IPoolable;

// Gives the component that a state puts on its entity. Two providers with equal identifiers
// stand for the same component, so a state change between them leaves it untouched.
class IComponentProvider {
public:
    virtual ~IComponentProvider() = default;
    virtual IPoolable* getComponent() = 0;
    virtual const void* identifier() = 0;
};
