#pragma once
#include "framework/utility/IBindable.h"

// A real that announces every write of a different value (a value that is not a number
// equals nothing, so writing one always announces).
class BindableNumber : public IBindable<BindableNumber, double> {
public:
    explicit BindableNumber(double value = 0) : _value(value) {}
    Signal1<BindableNumber*>& onChanged() override { return _onChanged; }
    double value() const override { return _value; }
    void setValue(double value) override;
    // Removes every listener and sets the value to 0 without announcing it.
    void onPooled();

private:
    double _value;
    Signal1<BindableNumber*> _onChanged;
};
