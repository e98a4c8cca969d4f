#pragma once
// The identity of an actor template class that can be made without arguments. Records keep template
// types as data and hand them to the template registry, which makes the one template of each type.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "framework/utility/ClassKey.h"

// Common base of every actor template contract, so that a template type can make its template.
class ITemplate {
public:
    virtual ~ITemplate() = default;
};

class TemplateType {
public:
    TemplateType() = default;

    template <class T>
    static TemplateType of() {
        static_assert(std::is_base_of_v<ITemplate, T>, "a template type names an actor template class");
        return TemplateType(&typeid(T), []() -> std::unique_ptr<ITemplate> { return std::make_unique<T>(); });
    }

    bool isValid() const { return _type != nullptr; }
    const std::type_info* type() const { return _type; }
    // The class's readable name ("Zombie"), or "<none>" for the empty type.
    const std::string& name() const { return _type ? ClassKey::ofType(*_type).name() : ClassKey().name(); }
    // A new template of the type (nullptr for the empty type).
    std::unique_ptr<ITemplate> create() const { return _make ? _make() : nullptr; }

    bool operator==(const TemplateType& other) const { return _type == other._type; }
    bool operator!=(const TemplateType& other) const { return _type != other._type; }
    std::size_t hash() const { return std::hash<const void*>()(_type); }

private:
    using Maker = std::unique_ptr<ITemplate> (*)();
    TemplateType(const std::type_info* type, Maker make) : _type(type), _make(make) {}

    const std::type_info* _type = nullptr;
    Maker _make = nullptr;
};

template <>
struct std::hash<TemplateType> {
    std::size_t operator()(const TemplateType& type) const noexcept { return type.hash(); }
};
