#pragma once
// The pixels of one decoded image (straight RGBA, 4 bytes a pixel, rows top to bottom) and, once it has
// been drawn, its copy on the GPU. Textures (regions of it) share one TextureData.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GpuContext;

class TextureData {
public:
    // Throws std::invalid_argument when the pixel count does not match width * height * 4.
    TextureData(int width, int height, std::vector<std::uint8_t> rgba);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

private:
    friend class GpuContext;
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    // Set by the GpuContext that uploaded the pixels; cleared when either goes.
    GpuContext* _uploader = nullptr;
    void* _gpuTexture = nullptr;
};

using TextureDataPtr = std::shared_ptr<TextureData>;

}  // namespace platform
