/*
 * Encodes RGBA pixels as a PNG in memory by letting stb_image_write pass its output to a callback
 * that collects it in a vector.
 */
#include "pipeline/Png.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace assetbake {
namespace {

// Appends instead of assigning, so output arriving in several pieces is kept whole.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        throw std::invalid_argument("PNG: no pixels to encode");
    }
    std::vector<std::uint8_t> out;
    // The stride of width * 4 means rows must follow each other without padding.
    if (stbi_write_png_to_func(append, &out, width, height, 4, rgba, width * 4) == 0) {
        throw std::runtime_error("PNG: encoding failed");
    }
    return out;
}

}  // namespace assetbake
