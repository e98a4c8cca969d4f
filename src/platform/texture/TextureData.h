#pragma once
// The pixels of one image (straight RGBA, 4 bytes a pixel, rows top to bottom) and, once it has been
// drawn, its copy on the GPU. Textures (regions of it) share one TextureData.
//
// An image made from an ATF file keeps the compressed file, not its pixels: the pixels are decoded for
// the upload to the renderer and let go of once the renderer holds its copy, and decoded again from the
// file whenever the renderer needs them anew (a new renderer, or one that dropped its textures). The
// software renderer's copy is the decoded pixels themselves, held here while it draws the image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GpuContext;

class TextureData {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // Throws std::invalid_argument when the pixel count does not match width * height * 4.
    TextureData(int width, int height, std::vector<std::uint8_t> rgba);
    // From an ATF file, kept as it is; the whole container is checked now. Throws std::runtime_error
    // saying what is wrong, after `owner` (e.g. "Texture atlas 'AtlasMainMenu'").
    static std::shared_ptr<TextureData> fromAtf(Bytes atf, const std::string& owner = "Texture");
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // Whether the image can give its pixels again from compressed data it keeps.
    bool isCompressed() const { return _compressed != nullptr; }
    const Bytes& compressed() const { return _compressed; }
    // Whether the pixels are held now (always, for an image made from pixels).
    bool hasPixels() const { return !_pixels.empty(); }
    // The pixels held now: empty for a compressed image whose pixels are not held.
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // The pixels, decoded from the compressed data when they are not held (a fresh copy, not kept).
    std::vector<std::uint8_t> decodePixels() const;
    // Decodes the pixels of a compressed image and holds them until releasePixels().
    void holdPixels();
    // Takes pixels decoded elsewhere (another thread, say) to hold; they must match the image's size.
    void holdPixels(std::vector<std::uint8_t> rgba);
    // Lets go of the pixels of a compressed image; an image made from pixels keeps them.
    void releasePixels();

private:
    TextureData(int width, int height, Bytes compressed);
    friend class GpuContext;
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    Bytes _compressed;
    // Set by the GpuContext that uploaded the pixels; cleared when either goes.
    GpuContext* _uploader = nullptr;
    void* _gpuTexture = nullptr;
};

using TextureDataPtr = std::shared_ptr<TextureData>;

}  // namespace platform
