/*
 * Announces a text after storing it; none and an empty text count as different.
 */
#include "framework/utility/BindableString.h"

void BindableString::setValue(std::optional<std::string> value) {
    if (value == _value)
        return;
    _value = std::move(value);
    _onChanged.dispatch(this);
}
