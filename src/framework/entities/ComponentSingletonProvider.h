#pragma once
#include <memory>

#include "framework/entities/IComponentProvider.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IPoolable.h"

// One component of the class, made at the first call and returned ever after; its
// identifier is that component (asking for it makes the component if needed).
class ComponentSingletonProvider : public IComponentProvider {
public:
    explicit ComponentSingletonProvider(ClassKey type) : _type(type) {}
    IPoolable* getComponent() override {
        if (!_instance)
            _instance.reset(_type.create());
        return _instance.get();
    }
    const void* identifier() override { return getComponent(); }

private:
    ClassKey _type;
    std::unique_ptr<IPoolable> _instance;
};
