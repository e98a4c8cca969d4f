#pragma once
// A hash for tables keyed by std::string that are looked up by std::string_view or a literal without
// building a string: use it with std::equal_to<> as the table's comparison.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
    std::size_t operator()(const std::string& text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
    std::size_t operator()(const char* text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace platform
