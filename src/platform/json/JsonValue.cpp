#include "platform/json/JsonValue.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace platform {

// Builds the value while the parser reads the text, keeping the lists and objects still open on a stack
// of its own: no recursion, however deep the text, and a document nested deeper than MAX_DEPTH is
// refused as soon as the parser opens the level too many. A key repeated in one object keeps its first
// place and takes the last value; every key of an object is found through an index of that object's
// keys, so an object of many members is read in time proportional to its size.
class JsonReader {
public:
    JsonValue result;

    bool null() { return place(JsonValue()); }
    bool boolean(bool value) { return place(JsonValue(value)); }
    bool number_integer(std::int64_t value) { return place(JsonValue(value)); }
    bool number_unsigned(std::uint64_t value) {
        if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
            return place(JsonValue(static_cast<std::int64_t>(value)));
        }
        return place(JsonValue(static_cast<double>(value)));
    }
    bool number_float(double value, const std::string& /*text*/) { return place(JsonValue(value)); }
    bool string(std::string& value) { return place(JsonValue(std::move(value))); }
    bool binary(nlohmann::json::binary_t& /*value*/) { return place(JsonValue()); }

    bool start_array(std::size_t /*elements*/) { return open(JsonValue::list()); }
    bool end_array() { return close(); }
    bool start_object(std::size_t /*elements*/) { return open(JsonValue::object()); }
    bool key(std::string& key) {
        Open& object = _open.back();
        std::vector<JsonMember>& members = object.value._members;
        const auto [at, added] = object.keys.try_emplace(key, members.size());
        if (added) {
            members.push_back(JsonMember{std::move(key), JsonValue()});
        }
        object.member = at->second;
        return true;
    }
    bool end_object() { return close(); }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }

private:
    struct Open {
        JsonValue value;
        std::unordered_map<std::string, std::size_t> keys;  // of an object: each key's member
        std::size_t member = 0;                             // of an object: the member being read
    };

    bool open(JsonValue value) {
        if (_open.size() >= static_cast<std::size_t>(JsonValue::MAX_DEPTH)) {
            throw JsonError("JSON nested deeper than " + std::to_string(JsonValue::MAX_DEPTH) +
                            " levels of lists and objects");
        }
        _open.push_back(Open{std::move(value), {}, 0});
        return true;
    }
    bool close() {
        JsonValue value = std::move(_open.back().value);
        _open.pop_back();
        return place(std::move(value));
    }
    bool place(JsonValue value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (Open& parent = _open.back(); parent.value._kind == JsonValue::Kind::List) {
            parent.value._elements.push_back(std::move(value));
        } else {
            parent.value._members[parent.member].value = std::move(value);
        }
        return true;
    }

    std::vector<Open> _open;
};

namespace {

using Json = nlohmann::ordered_json;

Json toJson(const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::Null:
            return Json(nullptr);
        case JsonValue::Kind::Boolean:
            return Json(value.boolean());
        case JsonValue::Kind::Integer:
            return Json(value.integer());
        case JsonValue::Kind::Real:
            return Json(value.number());
        case JsonValue::Kind::Text:
            return Json(value.text());
        case JsonValue::Kind::List: {
            Json list = Json::array();
            for (const JsonValue& element : value.elements()) {
                list.push_back(toJson(element));
            }
            return list;
        }
        case JsonValue::Kind::Object: {
            Json object = Json::object();
            for (const JsonMember& member : value.members()) {
                // A new key goes to the end of an ordered_json object, so the members keep their
                // order.
                object[member.key] = toJson(member.value);
            }
            return object;
        }
    }
    return Json(nullptr);
}

}  // namespace

JsonValue JsonValue::list() {
    JsonValue value;
    value._kind = Kind::List;
    return value;
}

JsonValue JsonValue::object() {
    JsonValue value;
    value._kind = Kind::Object;
    return value;
}

JsonValue JsonValue::parse(std::string_view text) {
    JsonReader reader;
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
    return std::move(reader.result);
}

JsonValue JsonValue::parse(const std::vector<std::uint8_t>& bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

double JsonValue::number() const {
    if (_kind == Kind::Integer) {
        // Above 2^53 a double cannot hold every integer; integer() stays exact.
        return static_cast<double>(_integer);
    }
    return _kind == Kind::Real ? _real : 0;
}

// Scans in member order. The pointer leads into _members, so a later set that adds a member can
// leave it dangling.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const JsonMember& member : _members) {
        if (member.key == key) {
            return &member.value;
        }
    }
    return nullptr;
}

JsonValue& JsonValue::push(JsonValue value) {
    if (_kind != Kind::List) {
        throw std::logic_error("Only a JSON list takes elements");
    }
    _elements.push_back(std::move(value));
    // The reference holds until a later push makes the vector reallocate.
    return _elements.back();
}

JsonValue& JsonValue::set(std::string_view key, JsonValue value) {
    if (_kind != Kind::Object) {
        throw std::logic_error("Only a JSON object takes members");
    }
    // A known key keeps its place: setting a, b, then a again leaves the order a, b.
    for (JsonMember& member : _members) {
        if (member.key == key) {
            member.value = std::move(value);
            return member.value;
        }
    }
    _members.push_back(JsonMember{std::string(key), std::move(value)});
    return _members.back().value;
}

std::string JsonValue::dump(int indent) const {
    // NaN and infinite reals come out as null, since JSON has no form for them.
    return toJson(*this).dump(indent);
}

}  // namespace platform
