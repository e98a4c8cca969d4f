#include "tools/assetbake/TestImages.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

DecodedPng decodePngForTest(const std::vector<std::uint8_t>& bytes) {
    DecodedPng out;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return out;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

assetbake::Image flatImage(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b, std::uint8_t a) {
    assetbake::Image img;
    img.name = name;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) {
        img.rgba.insert(img.rgba.end(), {r, g, b, a});
    }
    return img;
}

std::vector<std::uint8_t> readFileForTest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
