#pragma once
// Building the screens' nodes: an atlas image on a named node under a parent, images anchored by an
// edge to their node, and the options of tweens that start after a delay. The menus use them, and so
// will the heads-up display, the pause overlay, the shop and the game-over panel.
#include <string_view>

#include "platform/scene/SceneNode.h"
#include "platform/tween/Tweener.h"

namespace platform {
class TextureAtlas;
class Texture;
}  // namespace platform

class SceneImages {
public:
    // The edges anchor() can put on a node; combine one of LEFT and RIGHT with one of TOP and BOTTOM.
    enum Edge { LEFT = 1, RIGHT = 2, TOP = 4, BOTTOM = 8 };

    // A node named after the image, showing the atlas's named image, added as the last child of parent.
    // An image the atlas lacks leaves the node empty (with one log line).
    static platform::SceneNode* addImage(platform::SceneNode& parent, platform::TextureAtlas* atlas,
                                         std::string_view name, float x, float y);
    static platform::Texture* texture(platform::TextureAtlas* atlas, std::string_view name);

    // Sets the pivot of the atlas's named image so that the given edges lie on the node that shows it
    // (an axis with no edge given keeps its pivot). The pivot belongs to the image: every node that
    // shows it, on any screen, sees it. An image the atlas lacks is left alone.
    static void anchor(platform::TextureAtlas* atlas, std::string_view name, int edges);

    // Options of a tween that starts `delay` seconds from now, with the given easing.
    static platform::TweenOptions after(double delay, platform::TweenEase ease = platform::TweenEase::Linear);
};
