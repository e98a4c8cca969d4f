/*
 * Converts doubles to 32-bit integers and notifies listeners once the result is stored.
 */
#include "framework/utility/BindableInt.h"

#include <cmath>

std::int32_t BindableInt::toInt32(double value) {
    // Infinity and NaN have no remainder to convert, so they become 0.
    if (!std::isfinite(value))
        return 0;
    constexpr double TWO_32 = 4294967296.0;
    double wrapped = std::fmod(std::trunc(value), TWO_32);
    if (wrapped < 0)
        wrapped += TWO_32;
    // The upper half maps to negatives: 4294967295 becomes -1.
    if (wrapped >= 2147483648.0)
        wrapped -= TWO_32;
    return static_cast<std::int32_t>(wrapped);
}

void BindableInt::setValue(double value) {
    if (value == static_cast<double>(_value))
        return;
    _value = toInt32(value);
    _onChanged.dispatch(this);
}

void BindableInt::onPooled() {
    _onChanged.removeAll();
    _value = 0;
}
