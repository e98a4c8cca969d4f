#include "platform/texture/TextureData.h"

#include <stdexcept>
#include <string>

#include "platform/scene/GpuContext.h"

namespace platform {

TextureData::TextureData(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
    if (width <= 0 || height <= 0 ||
        _pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("Texture pixels do not match " + std::to_string(width) + " by " +
                                    std::to_string(height) + " RGBA");
    }
}

TextureData::~TextureData() {
    if (_uploader != nullptr) {
        _uploader->forget(this);
    }
}

}  // namespace platform
