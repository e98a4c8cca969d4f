/*
 * Notifies listeners after storing a different number, so value() is already current.
 */
#include "framework/utility/BindableNumber.h"

void BindableNumber::setValue(double value) {
    if (value == _value)
        return;
    _value = value;
    _onChanged.dispatch(this);
}

void BindableNumber::onPooled() {
    _onChanged.removeAll();
    _value = 0;
}
