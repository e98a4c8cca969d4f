/*
 * Keeps one ClassInfo per exact C++ type in a process-wide registry, so keys can be compared by
 * pointer. Lookups by template type may bring a maker, while those from an object or a type_info
 * bring none. Both end in registerClass, which finds or adds the record, and create later calls
 * the stored maker.
 */
#include "framework/utility/ClassKey.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "framework/utility/IPoolable.h"

namespace {

// Never destroyed, so that class keys stay valid for objects released during program exit.
std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>>& registry() {
    static auto* classes = new std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>>();
    return *classes;
}

std::string demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails; the text is copied before the buffer is
    // freed.
    std::string result = (status == 0 && readable) ? readable : mangled;
    std::free(readable);
    return result;
}

const std::string& emptyName() {
    static const std::string none = "<none>";
    return none;
}

}  // namespace

const ClassInfo* ClassKey::registerClass(const std::type_info& type, IPoolable* (*maker)()) {
    auto& classes = registry();
    auto found = classes.find(std::type_index(type));
    if (found != classes.end()) {
        // A class first seen through one of its objects learns its maker once it is named.
        if (!found->second->createPoolable)
            found->second->createPoolable = maker;
        return found->second.get();
    }
    // Each record is its own allocation, so the pointers held by keys survive a rehash of the map.
    auto info = std::make_unique<ClassInfo>();
    info->type = &type;
    info->name = demangle(type.name());
    info->createPoolable = maker;
    // Taken before the move below empties info.
    const ClassInfo* result = info.get();
    classes.emplace(std::type_index(type), std::move(info));
    return result;
}

ClassKey ClassKey::ofType(const std::type_info& type) {
    return ClassKey(registerClass(type, nullptr));
}

ClassKey ClassKey::ofObject(const IPoolable& object) {
    return ofType(typeid(object));
}

const std::string& ClassKey::name() const {
    return _info ? _info->name : emptyName();
}

IPoolable* ClassKey::create() const {
    if (!canCreate()) {
        throw std::logic_error("Class " + name() + " cannot be made without arguments");
    }
    // The maker uses new, so the caller receives an object it must own.
    return _info->createPoolable();
}
