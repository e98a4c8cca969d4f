#include "game/scenes/SceneImages.h"

#include <iostream>

#include "platform/scene/Image.h"
#include "platform/texture/TextureAtlas.h"

platform::Texture* SceneImages::texture(platform::TextureAtlas* atlas, std::string_view name) {
    platform::Texture* found = atlas ? atlas->getTexture(name) : nullptr;
    if (!found) {
        std::cerr << "The image \"" << name << "\" is missing from atlas \"" << (atlas ? atlas->id() : "?")
                  << "\"" << std::endl;
    }
    return found;
}

platform::SceneNode* SceneImages::addImage(platform::SceneNode& parent, platform::TextureAtlas* atlas,
                                           std::string_view name, float x, float y) {
    auto node = platform::SceneNode::create(name);
    node->addComponent<platform::Image>(texture(atlas, name));
    node->setPosition(x, y);
    return parent.addChild(node);
}

void SceneImages::anchor(platform::TextureAtlas* atlas, std::string_view name, int edges) {
    platform::Texture* texture = atlas ? atlas->getTexture(name) : nullptr;
    if (!texture) {
        return;
    }
    if (edges & LEFT) {
        texture->pivotX = -texture->width() / 2;
    }
    if (edges & RIGHT) {
        texture->pivotX = texture->width() / 2;
    }
    if (edges & TOP) {
        texture->pivotY = -texture->height() / 2;
    }
    if (edges & BOTTOM) {
        texture->pivotY = texture->height() / 2;
    }
}

platform::TweenOptions SceneImages::after(double delay, platform::TweenEase ease) {
    platform::TweenOptions options;
    options.delay = delay;
    options.ease = ease;
    return options;
}
