/*
 * Looks a picture up by name and passes the result on; a failed lookup passes nullptr, replacing
 * the previous picture.
 */
#include "platform/scene/Sprite.h"

namespace platform {

bool Sprite::setImage(const TextureAtlas* atlas, std::string_view imageName) {
    _atlas = atlas;
    const Texture* texture = atlas != nullptr ? atlas->getTexture(imageName) : nullptr;
    setTexture(texture);
    return texture != nullptr;
}

}  // namespace platform
