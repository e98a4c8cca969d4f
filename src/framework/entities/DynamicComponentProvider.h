#pragma once
#include <functional>

#include "framework/entities/IComponentProvider.h"

// What the function returns at every call. Its identifier is the function: a plain function
// is itself; a closure is the identity token given with it (without one, each provider is
// its own identity).
class DynamicComponentProvider : public IComponentProvider {
public:
    using Closure = IPoolable* (*)();

    explicit DynamicComponentProvider(Closure function)
        : _function(function), _identity(reinterpret_cast<const void*>(function)) {}
    DynamicComponentProvider(std::function<IPoolable*()> function, const void* identity)
        : _function(std::move(function)), _identity(identity ? identity : this) {}

    IPoolable* getComponent() override { return _function(); }
    const void* identifier() override { return _identity; }

private:
    std::function<IPoolable*()> _function;
    const void* _identity;
};
