#pragma once
// A stored component read back as the class its reader asks for.
//
// An entity keeps each component under a class key (its own class, or another one its maker named), and
// whoever reads it back (Entity::get and remove, the node families filling their nodes) names the class
// it expects. Debug and sanitizer builds check that the component really is one of that class and stop
// the program with a line naming both classes when it is not; release builds cast without looking, as
// fast as a plain cast.
#include <typeinfo>

#include "framework/utility/IPoolable.h"

namespace ComponentCast {

#ifdef NDEBUG
inline constexpr bool CHECKED = false;
#else
inline constexpr bool CHECKED = true;
#endif

// Prints "Component of class A read as class B" to standard error and aborts.
[[noreturn]] void mismatch(const IPoolable& component, const std::type_info& asked);

template <class T>
T* to(IPoolable* component) {
    if constexpr (CHECKED) {
        if (component != nullptr && dynamic_cast<T*>(component) == nullptr)
            mismatch(*component, typeid(T));
    }
    return static_cast<T*>(component);
}

}  // namespace ComponentCast
