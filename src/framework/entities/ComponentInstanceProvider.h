#pragma once
#include "framework/entities/IComponentProvider.h"

// Always the same given component; its identifier is that component.
class ComponentInstanceProvider : public IComponentProvider {
public:
    explicit ComponentInstanceProvider(IPoolable* instance) : _instance(instance) {}
    IPoolable* getComponent() override { return _instance; }
    const void* identifier() override { return _instance; }

private:
    IPoolable* _instance;
};
