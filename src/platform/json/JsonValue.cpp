/*
 * Turns JSON text into JsonValue trees and back, with nlohmann::ordered_json as the step between.
 * parse lets the library read the text and fromJson copies its tree; dump goes the other way
 * through toJson. The library's parse errors leave as JsonError. push and set check the kind
 * before they change a value, while number and find fall back to 0 or nullptr.
 */
#include "platform/json/JsonValue.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

JsonValue fromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return JsonValue(json.get<bool>());
        case Json::value_t::number_integer:
            return JsonValue(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            const auto value = json.get<std::uint64_t>();
            // The library's parser keeps non-negative whole numbers as unsigned. Up to
            // 9223372036854775807 they fit an Integer; 9223372036854775808 does not and becomes a
            // Real, which may round.
            if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
                return JsonValue(static_cast<std::int64_t>(value));
            }
            return JsonValue(static_cast<double>(value));
        }
        case Json::value_t::number_float:
            return JsonValue(json.get<double>());
        case Json::value_t::string:
            return JsonValue(json.get_ref<const std::string&>());
        case Json::value_t::array: {
            JsonValue list = JsonValue::list();
            for (const Json& element : json) {
                list.push(fromJson(element));
            }
            return list;
        }
        case Json::value_t::object: {
            JsonValue object = JsonValue::object();
            for (const auto& [key, value] : json.items()) {
                object.set(key, fromJson(value));
            }
            return object;
        }
        // JSON null ends up here, as a value of kind Null.
        default:
            return JsonValue();
    }
}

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
    try {
        // Empty text is not a JSON value, so it throws as well.
        return fromJson(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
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
