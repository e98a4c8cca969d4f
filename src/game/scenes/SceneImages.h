#pragma once
// Building the menus' nodes: an atlas image on a named node under a parent.
#include <string>

#include "platform/scene/SceneNode.h"

namespace platform {
class TextureAtlas;
class Texture;
}  // namespace platform

class SceneImages {
public:
    // A node named after the image, showing the atlas's named image, added as the last child of parent.
    // An image the atlas lacks leaves the node empty (with one log line).
    static platform::SceneNode* addImage(platform::SceneNode& parent, platform::TextureAtlas* atlas,
                                         const std::string& name, float x, float y);
    static platform::Texture* texture(platform::TextureAtlas* atlas, const std::string& name);
};
