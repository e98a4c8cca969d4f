#pragma once
// What a scene node shows, for tests of the screens: the name of its image, its text, and where it draws.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureData.h"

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

// The rectangle the node's own components draw in, in world units (none when they draw nothing).
inline std::optional<platform::Rect> worldBounds(const platform::SceneNode& node) {
    const std::optional<platform::Rect> local = node.ownBounds();
    if (!local)
        return std::nullopt;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    node.localToWorld(local->x, local->y, x0, y0);
    node.localToWorld(local->x + local->width, local->y + local->height, x1, y1);
    return platform::Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

inline bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether the node's image has a pixel that is not clear inside `area` (world units; rotation aside).
inline bool imageDrawsIn(const platform::SceneNode& node, const platform::Rect& area) {
    const auto* image = node.getComponent<platform::Image>();
    const platform::Texture* texture = image ? image->texture() : nullptr;
    if (!texture || !texture->data())
        return false;
    const platform::TextureData& data = *texture->data();
    const std::vector<std::uint8_t> pixels = data.hasPixels() ? data.pixels() : data.decodePixels();
    const platform::Rect quad = platform::Image::quadRect(*texture);
    const platform::Rect& region = texture->region();
    const platform::Matrix2D toWorld = node.worldTransform();
    for (int row = 0; row < static_cast<int>(region.height); ++row) {
        for (int col = 0; col < static_cast<int>(region.width); ++col) {
            const std::size_t at = (static_cast<std::size_t>(region.y + row) * data.width() +
                                    static_cast<std::size_t>(region.x + col)) * 4;
            if (pixels[at + 3] < 16)
                continue;
            float wx = 0, wy = 0;
            toWorld.apply(quad.x + texture->trimX() + (col + 0.5f) / texture->scale(),
                          quad.y + texture->trimY() + (row + 0.5f) / texture->scale(), wx, wy);
            if (area.contains(wx, wy))
                return true;
        }
    }
    return false;
}

// The names of the shown nodes under root (root included) that draw over `area`, but for those named in
// `except`: images by their pixels that are not clear, texts by their bounds.
inline std::vector<std::string> drawnOver(const platform::SceneNode& root, const platform::Rect& area,
                                          std::initializer_list<std::string_view> except) {
    std::vector<std::string> found;
    if (!root.visible)
        return found;
    const std::optional<platform::Rect> own = worldBounds(root);
    const bool drawn = own && overlap(*own, area) &&
                       (root.getComponent<platform::Image>() ? imageDrawsIn(root, area) : true);
    if (drawn && std::find(except.begin(), except.end(), root.name) == except.end())
        found.push_back(root.name);
    for (std::size_t i = 0; i < root.numChildren(); ++i) {
        const std::vector<std::string> under = drawnOver(*root.childAt(i), area, except);
        found.insert(found.end(), under.begin(), under.end());
    }
    return found;
}
