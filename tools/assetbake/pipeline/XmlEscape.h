#pragma once
// Attribute text for the XML the baker writes (atlas descriptions and font descriptions).
#include <string>

namespace assetbake {

// The text with & < > " and ' written as XML entities, safe inside a double-quoted attribute.
std::string escapeXml(const std::string& text);

}  // namespace assetbake
