#pragma once
// An image whose picture is a named sub-image of an atlas, which can be swapped by name.
#include <string_view>

#include "platform/scene/Image.h"
#include "platform/texture/TextureAtlas.h"

namespace platform {

class Sprite : public Image {
public:
    Sprite() = default;
    // Shows the named sub-image (nothing when the atlas has no such image).
    Sprite(const TextureAtlas* atlas, std::string_view imageName) { setImage(atlas, imageName); }

    // Returns false and shows nothing when the atlas is nullptr or lacks the name.
    bool setImage(const TextureAtlas* atlas, std::string_view imageName);
    const TextureAtlas* atlas() const { return _atlas; }

private:
    const TextureAtlas* _atlas = nullptr;
};

}  // namespace platform
