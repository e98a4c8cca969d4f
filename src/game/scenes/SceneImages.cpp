/*
 * Stateless helpers that put together images, texts and tweens for the game's screens. The node
 * builders create a named node, give it its component and place, add it to the parent and return a
 * plain pointer, which owns nothing. A null atlas or missing asset is accepted, so a screen still
 * builds, with an empty picture or no font.
 */
#include "game/scenes/SceneImages.h"

#include <charconv>
#include <iostream>

#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/SceneNodeTweens.h"

platform::Texture* SceneImages::texture(platform::TextureAtlas* atlas, std::string_view name) {
    // A null atlas is treated like a missing image: the log line then names the atlas "?" and the
    // caller gets null.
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
    // Asks the atlas directly and not through texture(), so a missing image does not get the log
    // line of that method.
    platform::Texture* texture = atlas ? atlas->getTexture(name) : nullptr;
    if (!texture) {
        return;
    }
    // Pivots count from the image's centre: for a width of 60, LEFT sets -30 and RIGHT 30. They
    // are set, not added, so a repeated call changes nothing; given both, RIGHT wins as the later
    // test.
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

platform::TweenHandle SceneImages::pulse(platform::SceneNode& node, double delay) {
    platform::TweenOptions options = after(delay, platform::TweenEase::QuadInOut);
    options.repeat = true;
    options.reflect = true;
    // 0.9 is a goal and not a factor: a node scaled 0.5 would grow towards it.
    return G::nodeTweens()->tween(
        node, 1, {{platform::SceneNodeTweens::SCALE_X, 0.9}, {platform::SceneNodeTweens::SCALE_Y, 0.9}},
        std::move(options));
}

platform::TextRenderer SceneImages::font(std::string_view fontId, platform::HAlign hAlign,
                                         platform::VAlign vAlign) {
    platform::TextRenderer renderer;
    renderer.hAlign = hAlign;
    renderer.vAlign = vAlign;
    if (ZipAssetLoader* assets = G::assets()) {
        if (Asset* asset = assets->getAsset(fontId)) {
            renderer.font = asset->instanceAs<platform::BitmapFont>();
        }
    }
    return renderer;
}

platform::Text* SceneImages::addText(platform::SceneNode& parent, std::string_view name,
                                     const platform::TextRenderer& renderer, std::string_view text, float x,
                                     float y, float scale) {
    auto node = platform::SceneNode::create(name);
    node->setPosition(x, y);
    node->setScale(scale);
    auto* component = node->addComponent<platform::Text>(renderer, text);
    component->setAutoSize(true);
    parent.addChild(node);
    return component;
}

void SceneImages::setNumber(platform::Text& text, long long value) {
    // The longest 64-bit number, -9223372036854775808, takes 20 characters, so 24 are enough and
    // the error code needs no test. to_chars() writes no closing zero, hence the length in the
    // view.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
    text.setText(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}
