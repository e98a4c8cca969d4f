/*
 * Places a texture's quad around the node's origin, for both drawing and hit bounds, so the two
 * agree.
 */
#include "platform/scene/Image.h"

#include "platform/scene/GpuContext.h"

namespace platform {

Rect Image::quadRect(const Texture& texture) {
    // A width of 100 with pivotX 10 spans -60 to 40.
    return Rect{-texture.width() / 2 - texture.pivotX, -texture.height() / 2 - texture.pivotY,
                texture.width(), texture.height()};
}

void Image::render(GpuContext& gpu) {
    if (_texture != nullptr) {
        gpu.drawTexture(*_texture, gpu.nodeTransform(), gpu.nodeAlpha(), gpu.nodeColour());
    }
}

std::optional<Rect> Image::localBounds() const {
    if (_texture == nullptr) {
        return std::nullopt;
    }
    return quadRect(*_texture);
}

}  // namespace platform
