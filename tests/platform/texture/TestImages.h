#pragma once
// Small images made in code for the engine's tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/texture/ImageDecoder.h"
#include "platform/texture/TextureData.h"

namespace testimages {

// A width by height image of one colour (0xRRGGBBAA).
inline platform::TextureDataPtr solid(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return std::make_shared<platform::TextureData>(width, height, std::move(pixels));
}

// Quadrants of four colours (top-left, top-right, bottom-left, bottom-right), to tell regions apart.
inline platform::TextureDataPtr quadrants(int width, int height, std::uint32_t tl, std::uint32_t tr,
                                          std::uint32_t bl, std::uint32_t br) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = y < height / 2 ? (x < width / 2 ? tl : tr) : (x < width / 2 ? bl : br);
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            pixels[i] = static_cast<std::uint8_t>(c >> 24);
            pixels[i + 1] = static_cast<std::uint8_t>(c >> 16);
            pixels[i + 2] = static_cast<std::uint8_t>(c >> 8);
            pixels[i + 3] = static_cast<std::uint8_t>(c);
        }
    }
    return std::make_shared<platform::TextureData>(width, height, std::move(pixels));
}

inline std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A small PNG (a 1 by 1 image) whose header states other sides, its checksum made to match: a decoder
// that believes the header allocates width * height pixels.
inline std::vector<std::uint8_t> pngStating(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = platform::ImageDecoder::encodePng(*solid(1, 1, 0xFFFFFFFF));
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The header chunk's CRC-32 covers its type and its 13 bytes of data.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t at = 12; at < 29; ++at) {
        crc ^= png[at];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return png;
}

// Pixel of an RGBA image as 0xRRGGBBAA (decoded for the occasion when the image holds compressed data
// only).
inline std::uint32_t pixel(const platform::TextureData& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width() + x) * 4;
    const std::vector<std::uint8_t> decoded =
        image.hasPixels() ? std::vector<std::uint8_t>() : image.decodePixels();
    const auto& p = image.hasPixels() ? image.pixels() : decoded;
    return (static_cast<std::uint32_t>(p[i]) << 24) | (static_cast<std::uint32_t>(p[i + 1]) << 16) |
           (static_cast<std::uint32_t>(p[i + 2]) << 8) | p[i + 3];
}

}  // namespace testimages
