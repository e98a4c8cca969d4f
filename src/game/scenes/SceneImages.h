#pragma once
// Building the screens' nodes: an atlas image on a named node under a parent, images anchored by an
// edge to their node, and the options of tweens that start after a delay. The menus use them, and so
// will the heads-up display, the pause overlay, the shop and the game-over panel.
#include <string_view>

#include "platform/scene/SceneNode.h"
#include "platform/scene/TextRenderer.h"
#include "platform/tween/Tweener.h"

namespace platform {
class Text;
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

    // The buttons' endless pulse: after `delay` seconds the node's scale goes to 0.9 on both axes in 1 s
    // (quadratic ease in and out) and back, again and again. It ends with the node.
    static platform::TweenHandle pulse(platform::SceneNode& node, double delay = 0);

    // A renderer of the bitmap font with this asset id (no font while the assets lack it).
    static platform::TextRenderer font(std::string_view fontId,
                                       platform::HAlign hAlign = platform::HAlign::Left,
                                       platform::VAlign vAlign = platform::VAlign::Top);
    // A node named `name` showing `text` in the renderer, sized to its text, at (x, y) and the scale,
    // added as the last child of parent. Returns the text component (its node is text->node()).
    static platform::Text* addText(platform::SceneNode& parent, std::string_view name,
                                   const platform::TextRenderer& renderer, std::string_view text, float x,
                                   float y, float scale);
    // Sets the text to the number in decimal digits (without building a string).
    static void setNumber(platform::Text& text, long long value);
};
