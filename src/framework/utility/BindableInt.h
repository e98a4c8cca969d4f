#pragma once
#include <cstdint>

#include "framework/utility/IBindable.h"

// A 32-bit integer. A write is compared with the stored value before it is converted
// (truncated toward zero and wrapped to 32 bits), so writing 3.7 over 3 announces a change.
class BindableInt : public IBindable<BindableInt, std::int32_t, double> {
public:
    explicit BindableInt(double value = 0) : _value(toInt32(value)) {}
    Signal1<BindableInt*>& onChanged() override { return _onChanged; }
    std::int32_t value() const override { return _value; }
    void setValue(double value) override;
    // Removes every listener and sets the value to 0 without announcing it.
    void onPooled();

    static std::int32_t toInt32(double value);

private:
    std::int32_t _value;
    Signal1<BindableInt*> _onChanged;
};
