/*
 * Stores the new value before dispatching, so listeners read it through value().
 */
#include "framework/utility/BindableBoolean.h"

void BindableBoolean::setValue(bool value) {
    if (value == _value)
        return;
    _value = value;
    _onChanged.dispatch(this);
}
