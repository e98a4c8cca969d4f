#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

class IPoolable;

// What the game knows about one exact C++ class: its name and, when the class can be pooled
// and made without arguments, how to make a new object of it.
struct ClassInfo {
    const std::type_info* type = nullptr;
    std::string name;
    IPoolable* (*createPoolable)() = nullptr;
};

// The identity of an exact class. Entities store components under class keys, the pool keeps
// one list per key, engines one family per node type and the message buffer routes by them.
// A subclass has a key of its own.
class ClassKey {
public:
    ClassKey() = default;

    template <class T>
    static ClassKey of() {
        static const ClassInfo* const info = registerClass(typeid(T), makerFor<T>());
        return ClassKey(info);
    }

    // The key of an object's exact (dynamic) class.
    static ClassKey ofObject(const IPoolable& object);
    static ClassKey ofType(const std::type_info& type);

    bool isValid() const { return _info != nullptr; }
    const std::string& name() const;
    const ClassInfo* info() const { return _info; }
    bool canCreate() const { return _info && _info->createPoolable; }
    // A new object of the class; throws when the class cannot be made from its key alone.
    IPoolable* create() const;

    bool operator==(const ClassKey& other) const { return _info == other._info; }
    bool operator!=(const ClassKey& other) const { return _info != other._info; }
    std::size_t hash() const { return std::hash<const void*>()(_info); }

private:
    explicit ClassKey(const ClassInfo* info) : _info(info) {}

    template <class T>
    static IPoolable* (*makerFor())() {
        if constexpr (std::is_base_of_v<IPoolable, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>) {
            return []() -> IPoolable* { return new T(); };
        } else {
            return nullptr;
        }
    }

    static const ClassInfo* registerClass(const std::type_info& type, IPoolable* (*maker)());

    const ClassInfo* _info = nullptr;
};

template <>
struct std::hash<ClassKey> {
    std::size_t operator()(const ClassKey& key) const noexcept { return key.hash(); }
};
