#pragma once
// What a scene node shows, for tests of the screens: the name of its image and its text.
#include <string>

#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"
#include "platform/texture/Texture.h"

// The name of the node's image, or "" when it shows none.
inline std::string imageOf(const platform::SceneNode& node) {
    const auto* image = node.getComponent<platform::Image>();
    return image && image->texture() ? image->texture()->name() : "";
}

// The node's text, or "<no text>" when it has none.
inline std::string textOf(const platform::SceneNode& node) {
    const auto* text = node.getComponent<platform::Text>();
    return text ? text->text() : "<no text>";
}
