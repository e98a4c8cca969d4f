#pragma once
#include <memory>
#include <vector>

#include "framework/entities/IComponentProvider.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IPoolable.h"

// A new component of the class at every call; its identifier is the class. The provider
// keeps the components it made, so they stay valid for as long as it lives.
class ComponentTypeProvider : public IComponentProvider {
public:
    explicit ComponentTypeProvider(ClassKey type) : _type(type) {}
    IPoolable* getComponent() override {
        _made.emplace_back(_type.create());
        return _made.back().get();
    }
    const void* identifier() override { return _type.info(); }

private:
    ClassKey _type;
    std::vector<std::unique_ptr<IPoolable>> _made;
};
