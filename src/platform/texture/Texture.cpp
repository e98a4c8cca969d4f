/*
 * Checks a region against its image and works out the logical size and trim offset once, at
 * construction, so the getters only return stored values.
 */
#include "platform/texture/Texture.h"

#include <stdexcept>

namespace platform {

Texture::Texture(TextureDataPtr data, Rect region, float scale, std::string name, Rect frame)
    : _data(std::move(data)), _region(region), _scale(scale), _name(std::move(name)) {
    if (!_data) {
        throw std::invalid_argument("Texture '" + _name + "' has no image");
    }
    if (!(scale > 0)) {
        throw std::invalid_argument("Texture '" + _name + "' has a scale that is not above 0");
    }
    if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        region.x + region.width > static_cast<float>(_data->width()) ||
        region.y + region.height > static_cast<float>(_data->height())) {
        throw std::invalid_argument("Texture '" + _name + "' lies outside its image");
    }
    // With scale 2, a frame of (-4, -2, 40, 20) gives a logical size of 20 by 10 and a trim of (2,
    // 1). If either frame side is not above 0, the region's own size is used and the trim stays 0.
    if (frame.width > 0 && frame.height > 0) {
        _width = frame.width / scale;
        _height = frame.height / scale;
        _trimX = -frame.x / scale;
        _trimY = -frame.y / scale;
    } else {
        _width = region.width / scale;
        _height = region.height / scale;
    }
}

std::shared_ptr<Texture> Texture::fromData(TextureDataPtr data, float scale, std::string name) {
    // Checked here as well as in the constructor because the size is read from `data` first.
    if (!data) {
        throw std::invalid_argument("Texture '" + name + "' has no image");
    }
    const Rect whole{0, 0, static_cast<float>(data->width()), static_cast<float>(data->height())};
    return std::make_shared<Texture>(std::move(data), whole, scale, std::move(name));
}

}  // namespace platform
