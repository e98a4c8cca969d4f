#include "platform/scene/Sprite.h"

namespace platform {

bool Sprite::setImage(const TextureAtlas* atlas, const std::string& imageName) {
    _atlas = atlas;
    const Texture* texture = atlas != nullptr ? atlas->getTexture(imageName) : nullptr;
    setTexture(texture);
    return texture != nullptr;
}

}  // namespace platform
