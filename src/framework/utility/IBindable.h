#pragma once
#include <type_traits>

#include "framework/entities/Signal1.h"

// A value that announces its changes: onChanged is dispatched with the bindable itself after
// each write of a value that differs from the stored one.
template <class Self, class Stored, class Written = Stored>
class IBindable {
public:
    // Numbers and truth values are read by value, texts by reference.
    using Read = std::conditional_t<std::is_arithmetic_v<Stored>, Stored, const Stored&>;

    virtual ~IBindable() = default;
    virtual Signal1<Self*>& onChanged() = 0;
    virtual Read value() const = 0;
    virtual void setValue(Written value) = 0;
};
