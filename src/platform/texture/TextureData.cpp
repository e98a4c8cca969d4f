/*
 * Holds an image in one of two forms: pixels given at construction, or a shared ATF file that is
 * decoded on demand. Every entry point for pixels compares their size with width * height * 4. For
 * an ATF image, _pixels is a cache that holdPixels fills and releasePixels empties, while
 * _compressed stays as the source to decode from again.
 */
#include "platform/texture/TextureData.h"

#include <stdexcept>
#include <string>

#include "platform/atf/AtfCodec.h"
#include "platform/scene/GpuContext.h"

namespace platform {

namespace {
// Widening to size_t before multiplying keeps large sides from overflowing int: 32768 * 32768
// already exceeds a 32-bit int.
std::size_t rgbaSize(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

TextureData::TextureData(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
    if (width <= 0 || height <= 0 || _pixels.size() != rgbaSize(width, height)) {
        throw std::invalid_argument("Texture pixels do not match " + std::to_string(width) + " by " +
                                    std::to_string(height) + " RGBA");
    }
}

// Checks nothing itself; fromAtf passes the size that readAtfInfo found.
TextureData::TextureData(int width, int height, Bytes compressed)
    : _width(width), _height(height), _compressed(std::move(compressed)) {}

std::shared_ptr<TextureData> TextureData::fromAtf(Bytes atf, const std::string& owner) {
    if (!atf) {
        throw std::runtime_error(owner + ": no ATF data");
    }
    AtfInfo info;
    try {
        info = readAtfInfo(atf->data(), atf->size());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(owner + ": " + e.what());
    }
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<TextureData>(new TextureData(info.width, info.height, std::move(atf)));
}

TextureData::~TextureData() {
    if (_uploader != nullptr) {
        _uploader->forget(this);
    }
}

std::vector<std::uint8_t> TextureData::decodePixels() const {
    if (!_pixels.empty() || !_compressed) {
        return _pixels;
    }
    return decodeAtf(_compressed->data(), _compressed->size()).rgba;
}

void TextureData::holdPixels() {
    if (_pixels.empty() && _compressed) {
        _pixels = decodePixels();
    }
}

void TextureData::holdPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != rgbaSize(_width, _height)) {
        throw std::invalid_argument("Texture pixels do not match " + std::to_string(_width) + " by " +
                                    std::to_string(_height) + " RGBA");
    }
    _pixels = std::move(rgba);
}

void TextureData::releasePixels() {
    if (_compressed) {
        // Swapping with an empty vector gives the memory back, whereas clear() would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(_pixels);
    }
}

}  // namespace platform
