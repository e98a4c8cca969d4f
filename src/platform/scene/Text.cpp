/*
 * Turns a UTF-8 string into positioned glyph images and draws them. The setters only mark the
 * layout stale; layout() redoes it on the next call that needs a size, the box, the glyphs or a
 * drawing, and keeps the result in mutable members so that the const getters can share it. It
 * walks the text twice through walkGlyphs, first to measure the lines and then to place the
 * glyphs, since alignment needs the widths beforehand.
 */
#include "platform/scene/Text.h"

#include <algorithm>

#include "platform/scene/GpuContext.h"

namespace platform {

namespace {

// Next code point of UTF-8 text; malformed bytes come out as U+FFFD, one byte at a time.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    // The lead byte gives the number of continuation bytes and the top bits of the code point;
    // each continuation byte then adds six bits. For the bytes C3 A9, cp starts as 3 and becomes
    // (3 << 6) | 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last byte needed sits at i + extra, so that index must lie inside the text. A cut-off
    // sequence uses up just its lead byte, and decoding resumes at the byte after it.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Walks the text's glyphs in order: onGlyph(glyph, kerning before it) for every character the font
// has, onLineEnd() at every line break. Kerning applies between neighbours of one line.
template <class OnGlyph, class OnLineEnd>
void walkGlyphs(std::string_view text, const BitmapFont& font, OnGlyph onGlyph, OnLineEnd onLineEnd) {
    // Zero stands for no left neighbour: at the start of the text and after a line break.
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodePoint(text, i);
        if (cp == '\n') {
            onLineEnd();
            previous = 0;
            continue;
        }
        const Glyph* glyph = font.glyph(cp);
        // previous keeps its value here, so the characters on either side of a skipped one are
        // kerned as a pair.
        if (glyph == nullptr) {
            continue;
        }
        onGlyph(*glyph, previous != 0 ? font.kerning(previous, cp) : 0.0f);
        previous = cp;
    }
}

}  // namespace

Text::Text(TextRenderer renderer, std::string_view text) : _renderer(renderer), _text(text) {}

void Text::setText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text.assign(text.data(), text.size());
    _dirty = true;
}

void Text::setRenderer(const TextRenderer& renderer) {
    _renderer = renderer;
    _dirty = true;
}

void Text::setAutoSize(bool on) {
    _autoSize = on;
    _dirty = true;
}

void Text::setBoxSize(float width, float height) {
    _boxWidth = width;
    _boxHeight = height;
    _dirty = true;
}

float Text::textWidth() const {
    layout();
    return _textWidth;
}

float Text::textHeight() const {
    layout();
    return _textHeight;
}

Rect Text::box() const {
    layout();
    if (!_autoSize) {
        return Rect{0, 0, _boxWidth, _boxHeight};
    }
    // The offsets are zero or negative, so that the node's origin falls on the chosen edge or
    // centre: a centred text 100 wide gets left = -50.
    float left = 0;
    float top = 0;
    switch (_renderer.hAlign) {
        case HAlign::Left:
            left = 0;
            break;
        case HAlign::Centre:
            left = -_textWidth / 2;
            break;
        case HAlign::Right:
            left = -_textWidth;
            break;
    }
    switch (_renderer.vAlign) {
        case VAlign::Top:
            top = 0;
            break;
        case VAlign::Middle:
            top = -_textHeight / 2;
            break;
        case VAlign::Bottom:
            top = -_textHeight;
            break;
    }
    return Rect{left, top, _textWidth, _textHeight};
}

const std::vector<Text::PlacedGlyph>& Text::glyphs() const {
    layout();
    return _glyphs;
}

void Text::layout() const {
    if (!_dirty) {
        return;
    }
    // Cleared before the work starts, because box() is called below and calls layout() again; with
    // the flag still set that would recurse without end.
    _dirty = false;
    _glyphs.clear();
    _lineWidths.clear();
    _textWidth = 0;
    _textHeight = 0;
    const BitmapFont* font = _renderer.font;
    if (font == nullptr) {
        return;
    }
    // First pass: line widths.
    const std::string_view text = _text;
    float width = 0;
    walkGlyphs(
        text, *font, [&](const Glyph& glyph, float kerning) { width += kerning + glyph.xAdvance; },
        [&] {
            _lineWidths.push_back(width);
            width = 0;
        });
    // The last line has no break after it, so its width is added here. That makes one width more
    // than there are breaks, which keeps lineStart in range even for an empty text.
    _lineWidths.push_back(width);
    for (const float w : _lineWidths) {
        _textWidth = std::max(_textWidth, w);
    }
    // An empty text has one line width but no height; a trailing line break counts as a further
    // line.
    _textHeight = text.empty() ? 0 : font->lineHeight() * static_cast<float>(_lineWidths.size());

    // The block's top-left in local units and each line's start inside it.
    const Rect frame = _autoSize ? box() : Rect{0, 0, _boxWidth, _boxHeight};
    // With automatic sizing, box() has already applied the vertical alignment. Only a fixed box
    // needs the shift: a text 20 high in a box of 60 starts at 20 for Middle and at 40 for Bottom.
    float blockTop = frame.y;
    if (!_autoSize) {
        if (_renderer.vAlign == VAlign::Middle) {
            blockTop += (frame.height - _textHeight) / 2;
        } else if (_renderer.vAlign == VAlign::Bottom) {
            blockTop += frame.height - _textHeight;
        }
    }
    std::size_t line = 0;
    const auto lineStart = [&](std::size_t index) {
        const float lw = _lineWidths[index];
        // Lines are aligned against the widest line or the fixed box. In a centred, automatically
        // sized text 100 wide, frame.x is -50 and a line of 40 starts at -50 + 30 = -20.
        const float span = _autoSize ? _textWidth : frame.width;
        switch (_renderer.hAlign) {
            case HAlign::Left:
                return frame.x;
            case HAlign::Centre:
                return frame.x + (span - lw) / 2;
            case HAlign::Right:
                return frame.x + span - lw;
        }
        return frame.x;
    };
    float penX = lineStart(0);
    float penY = blockTop;
    walkGlyphs(
        text, *font,
        [&](const Glyph& glyph, float kerning) {
            penX += kerning;
            // A glyph without an image places nothing but still moves the pen.
            if (glyph.texture) {
                _glyphs.push_back(
                    PlacedGlyph{glyph.texture.get(), penX + glyph.xOffset, penY + glyph.yOffset});
            }
            penX += glyph.xAdvance;
        },
        [&] {
            ++line;
            penX = lineStart(line);
            penY += font->lineHeight();
        });
}

void Text::render(GpuContext& gpu) {
    layout();
    for (const PlacedGlyph& g : _glyphs) {
        gpu.drawRegion(*g.texture, Rect{g.x, g.y, g.texture->width(), g.texture->height()},
                       gpu.nodeTransform(), gpu.nodeAlpha(), gpu.nodeColour());
    }
}

std::optional<Rect> Text::localBounds() const {
    layout();
    // A fixed box keeps its bounds even when the text is empty.
    if (_text.empty() && _autoSize) {
        return std::nullopt;
    }
    return box();
}

}  // namespace platform
