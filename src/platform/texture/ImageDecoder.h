#pragma once
// Decodes image bytes into RGBA pixels: PNG and ATF, at most 4096 pixels a side (the sides a PNG states
// are checked before it is decoded). Every error is a std::runtime_error whose message names what is
// wrong.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/texture/TextureData.h"

namespace platform {

class ImageDecoder {
public:
    // PNG only; any other format, and a PNG that states more than 4096 pixels a side, is refused.
    static TextureDataPtr decodeImage(const std::uint8_t* data, std::size_t size);
    // The compressed GPU texture format (signature "ATF"); the top mip level is decoded.
    static TextureDataPtr decodeAtf(const std::uint8_t* data, std::size_t size);
    // The same two, for an image that belongs to something: the error's message starts with `owner`
    // (e.g. "Texture atlas 'AtlasMainMenu'").
    static TextureDataPtr decodeImage(const std::string& owner, const std::uint8_t* data, std::size_t size);
    static TextureDataPtr decodeAtf(const std::string& owner, const std::uint8_t* data, std::size_t size);
    // Picks by content: bytes that start with "ATF" are ATF, anything else goes to decodeImage.
    static TextureDataPtr decode(const std::uint8_t* data, std::size_t size);
    // Writes RGBA pixels as a PNG file; throws std::runtime_error when it cannot.
    static void savePng(const TextureData& image, const std::string& path);
    // Encodes RGBA pixels as PNG bytes (used by tests and tools to make small images).
    static std::vector<std::uint8_t> encodePng(const TextureData& image);
};

}  // namespace platform
