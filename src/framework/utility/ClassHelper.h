#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A record's table of named setters, listed once per record type, through which
// ClassHelper::copyFromTo writes a parsed record's fields.
template <class Record, class Value>
class NamedFieldSetters {
public:
    using Setter = std::function<void(Record&, const Value&)>;

    NamedFieldSetters(std::initializer_list<std::pair<std::string, Setter>> setters) : _setters(setters) {}

    // False when the record has no field of that name.
    bool set(Record& record, std::string_view name, const Value& value) const {
        for (const auto& [fieldName, setter] : _setters) {
            if (fieldName == name) {
                setter(record, value);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::pair<std::string, Setter>> _setters;
};

class ClassHelper {
public:
    // For every (name, value) field of the parsed source, sets the destination's field of the
    // same name through the destination type's static fieldSetters() table. A name the
    // destination lacks is an error.
    template <class Source, class Record>
    static void copyFromTo(const Source& source, Record& destination) {
        const auto& setters = Record::fieldSetters();
        for (const auto& field : source) {
            if constexpr (requires {
                              field.key();
                              field.value();
                          }) {
                setField(setters, destination, field.key(), field.value());
            } else {
                const auto& [name, value] = field;
                setField(setters, destination, name, value);
            }
        }
    }

private:
    template <class Setters, class Record, class Value>
    static void setField(const Setters& setters, Record& destination, std::string_view name,
                         const Value& value) {
        if (!setters.set(destination, name, value)) {
            throw std::runtime_error("Record has no field named " + std::string(name));
        }
    }
};
