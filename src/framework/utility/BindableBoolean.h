#pragma once
#include "framework/utility/IBindable.h"

// A truth value that announces every write of a different one.
class BindableBoolean : public IBindable<BindableBoolean, bool> {
public:
    explicit BindableBoolean(bool value = false) : _value(value) {}
    Signal1<BindableBoolean*>& onChanged() override { return _onChanged; }
    bool value() const override { return _value; }
    void setValue(bool value) override;

private:
    bool _value;
    Signal1<BindableBoolean*> _onChanged;
};
