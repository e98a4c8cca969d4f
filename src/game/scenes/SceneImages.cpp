#include "game/scenes/SceneImages.h"

#include <iostream>

#include "platform/scene/Image.h"
#include "platform/texture/TextureAtlas.h"

platform::Texture* SceneImages::texture(platform::TextureAtlas* atlas, const std::string& name) {
    platform::Texture* found = atlas ? atlas->getTexture(name) : nullptr;
    if (!found) {
        std::cerr << "The image \"" << name << "\" is missing from atlas \"" << (atlas ? atlas->id() : "?")
                  << "\"" << std::endl;
    }
    return found;
}

platform::SceneNode* SceneImages::addImage(platform::SceneNode& parent, platform::TextureAtlas* atlas,
                                           const std::string& name, float x, float y) {
    auto node = platform::SceneNode::create(name);
    node->addComponent<platform::Image>(texture(atlas, name));
    node->setPosition(x, y);
    return parent.addChild(node);
}
