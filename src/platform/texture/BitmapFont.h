#pragma once
// A bitmap font in the XML form of the BMFont description: a root element with a "common" element
// (lineHeight, optionally base), a "chars" element with one child per glyph (id, x, y, width, height,
// xoffset, yoffset, xadvance) and an optional "kernings" element (first, second, amount). Glyphs are
// regions of one image. Fonts are made at scale 1 unless told otherwise, so a glyph keeps its pixel size.
// Malformed XML or glyphs outside the image are refused with std::runtime_error naming the fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/texture/Texture.h"

namespace platform {

struct Glyph {
    std::uint32_t id = 0;
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    std::unique_ptr<Texture> texture;  // nullptr for an empty glyph (a space)
};

class BitmapFont {
public:
    BitmapFont(std::string name, TextureDataPtr image, const std::uint8_t* xml, std::size_t xmlSize,
               float scale = 1);
    static std::unique_ptr<BitmapFont> fromImageBytes(std::string name, const std::uint8_t* image,
                                                      std::size_t imageSize, const std::uint8_t* xml,
                                                      std::size_t xmlSize, float scale = 1);

    const std::string& name() const { return _name; }
    float lineHeight() const { return _lineHeight; }
    float base() const { return _base; }
    float scale() const { return _scale; }
    // The glyph of a code point, or nullptr.
    const Glyph* glyph(std::uint32_t codePoint) const;
    // Kerning between two code points (0 when the pair has none).
    float kerning(std::uint32_t first, std::uint32_t second) const;
    std::size_t glyphCount() const { return _glyphs.size(); }

private:
    std::string _name;
    TextureDataPtr _image;
    float _scale;
    float _lineHeight = 0;
    float _base = 0;
    std::unordered_map<std::uint32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, float> _kernings;
};

}  // namespace platform
