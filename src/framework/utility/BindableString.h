/*
 * An observable optional text: readers use value(), listeners subscribe through onChanged(), and
 * setValue connects the two.
 */
#pragma once
#include <optional>
#include <string>

#include "framework/utility/IBindable.h"

// A text, or none, that announces every write of a different one.
class BindableString : public IBindable<BindableString, std::optional<std::string>> {
public:
    BindableString() = default;
    explicit BindableString(std::optional<std::string> value) : _value(std::move(value)) {}
    Signal1<BindableString*>& onChanged() override { return _onChanged; }
    // The reference follows later writes, so copy the text to keep an old one.
    const std::optional<std::string>& value() const override { return _value; }
    void setValue(std::optional<std::string> value) override;

private:
    std::optional<std::string> _value;
    Signal1<BindableString*> _onChanged;
};
