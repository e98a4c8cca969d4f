#pragma once
// Internal helpers of the atlas and font readers: parse XML bytes and read integer attributes,
// refusing everything malformed with a message that names the document and the fault.
#include <pugixml.hpp>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform::xmlparse {

// Parses the bytes (UTF-8, or UTF-16/32 with a byte-order mark); throws on any parse error.
inline void load(pugi::xml_document& doc, const std::uint8_t* data, std::size_t size,
                 const std::string& what) {
    if (data == nullptr || size == 0) {
        throw std::runtime_error(what + " is empty");
    }
    const pugi::xml_parse_result result =
        doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        throw std::runtime_error(what + " does not parse: " + result.description() + " at byte " +
                                 std::to_string(result.offset));
    }
    if (!doc.document_element()) {
        throw std::runtime_error(what + " has no root element");
    }
}

// The attribute as an integer, or nullopt when it is absent. Throws when present but not an integer.
inline std::optional<int> optionalInt(const pugi::xml_node& node, const char* name,
                                      const std::string& where) {
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        return std::nullopt;
    }
    const char* text = attr.value();
    const char* end = text + std::char_traits<char>::length(text);
    // Allow surrounding blanks, nothing else.
    while (text < end && (*text == ' ' || *text == '\t')) {
        ++text;
    }
    while (end > text && (end[-1] == ' ' || end[-1] == '\t')) {
        --end;
    }
    if (text < end && *text == '+') {
        ++text;
    }
    int value = 0;
    const auto parsed = std::from_chars(text, end, value);
    if (text == end || parsed.ec != std::errc() || parsed.ptr != end) {
        throw std::runtime_error(where + " has a '" + name + "' that is not a whole number: \"" +
                                 attr.value() + "\"");
    }
    return value;
}

inline int requiredInt(const pugi::xml_node& node, const char* name, const std::string& where) {
    const std::optional<int> value = optionalInt(node, name, where);
    if (!value) {
        throw std::runtime_error(where + " has no '" + name + "' attribute");
    }
    return *value;
}

}  // namespace platform::xmlparse
