#pragma once
// JSON values: parsed from text (the asset manifest) or built in code and written out (the headless
// runner's scene dumps). Objects keep their members in document (or insertion) order.
//
// Reading never throws: asking a value for what it is not gives an empty answer (false, 0, an empty
// text or list, no member), so a reader checks kinds first and reports its own errors. Parsing text that
// is not JSON throws JsonError with the parser's message (where and what); so does text nested deeper
// than MAX_DEPTH, which is refused before it costs more than that many levels.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonMember;

class JsonValue {
public:
    enum class Kind { Null, Boolean, Integer, Real, Text, List, Object };

    // Defined below JsonMember: a value holds a list of members, which must be a complete type wherever
    // a constructor is defined.
    JsonValue() = default;
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    JsonValue(I value);
    JsonValue(double value);
    JsonValue(std::string value);
    JsonValue(std::string_view value);
    JsonValue(const char* value);

    static JsonValue list();
    static JsonValue object();

    // Lists and objects may be nested this deep; a deeper document is refused.
    static constexpr int MAX_DEPTH = 64;

    // Throws JsonError when the text is not JSON, or is nested deeper than MAX_DEPTH.
    static JsonValue parse(std::string_view text);
    static JsonValue parse(const std::vector<std::uint8_t>& bytes);

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isBoolean() const { return _kind == Kind::Boolean; }
    bool isNumber() const { return _kind == Kind::Integer || _kind == Kind::Real; }
    bool isText() const { return _kind == Kind::Text; }
    bool isList() const { return _kind == Kind::List; }
    bool isObject() const { return _kind == Kind::Object; }

    bool boolean() const { return _kind == Kind::Boolean && _boolean; }
    double number() const;
    std::int64_t integer() const { return _kind == Kind::Integer ? _integer : 0; }
    const std::string& text() const { return _text; }
    const std::vector<JsonValue>& elements() const { return _elements; }
    const std::vector<JsonMember>& members() const { return _members; }
    // The member of that key, or nullptr (also for values that are no object).
    const JsonValue* find(std::string_view key) const;

    // Building: appends to a list, or sets a member of an object (replacing one of the same key).
    // Throws std::logic_error on a value of another kind.
    JsonValue& push(JsonValue value);
    JsonValue& set(std::string_view key, JsonValue value);

    // The value as JSON text: on one line, or indented by `indent` spaces per level.
    std::string dump(int indent = -1) const;

private:
    friend class JsonReader;

    Kind _kind = Kind::Null;
    bool _boolean = false;
    std::int64_t _integer = 0;
    double _real = 0;
    std::string _text;
    std::vector<JsonValue> _elements;
    std::vector<JsonMember> _members;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : _kind(Kind::Boolean), _boolean(value) {}
template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int>>
inline JsonValue::JsonValue(I value) : _kind(Kind::Integer), _integer(static_cast<std::int64_t>(value)) {}
inline JsonValue::JsonValue(double value) : _kind(Kind::Real), _real(value) {}
inline JsonValue::JsonValue(std::string value) : _kind(Kind::Text), _text(std::move(value)) {}
inline JsonValue::JsonValue(std::string_view value) : _kind(Kind::Text), _text(value) {}
inline JsonValue::JsonValue(const char* value) : _kind(Kind::Text), _text(value) {}

}  // namespace platform
