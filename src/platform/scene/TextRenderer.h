#pragma once
// How a bitmap-font text is set: the font and the alignment of the text at its node.
#include "platform/texture/BitmapFont.h"

namespace platform {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextRenderer {
    const BitmapFont* font = nullptr;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

}  // namespace platform
