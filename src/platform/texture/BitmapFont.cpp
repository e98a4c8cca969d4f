/*
 * Builds a font from a decoded image and its XML description, then answers glyph and kerning
 * lookups from two hash maps. The constructor does the parsing and checking in one pass: common
 * metrics, glyphs, then the optional kerning pairs. A fault it finds ends it with an exception, so
 * no half-read font reaches a caller. Metrics are divided by the scale at load, so lookups return
 * logical units without further arithmetic.
 */
#include "platform/texture/BitmapFont.h"

#include <stdexcept>

#include "platform/texture/ImageDecoder.h"
#include "platform/texture/XmlParse.h"

namespace platform {

BitmapFont::BitmapFont(std::string name, TextureDataPtr image, const std::uint8_t* xml, std::size_t xmlSize,
                       float scale)
    : _name(std::move(name)), _image(std::move(image)), _scale(scale) {
    // Uses the member because the parameter `name` has already been moved from.
    const std::string what = "Bitmap font '" + _name + "'";
    if (!_image) {
        throw std::runtime_error(what + " has no image");
    }
    // Written as a negation so that NaN, for which each comparison is false, is refused as well.
    if (!(scale > 0)) {
        throw std::runtime_error(what + " has a scale that is not above 0");
    }
    pugi::xml_document doc;
    xmlparse::load(doc, xml, xmlSize, what + " XML");
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node common = root.child("common");
    if (!common) {
        throw std::runtime_error(what + " XML has no 'common' element");
    }
    _lineHeight = static_cast<float>(xmlparse::requiredInt(common, "lineHeight", what + " 'common'")) / scale;
    _base = static_cast<float>(xmlparse::optionalInt(common, "base", what + " 'common'").value_or(0)) / scale;
    const pugi::xml_node chars = root.child("chars");
    if (!chars) {
        throw std::runtime_error(what + " XML has no 'chars' element");
    }
    for (const pugi::xml_node& ch : chars.children("char")) {
        const int id = xmlparse::requiredInt(ch, "id", what + " char");
        const std::string where = what + " char " + std::to_string(id);
        if (id < 0) {
            throw std::runtime_error(where + " has a negative id");
        }
        const int x = xmlparse::requiredInt(ch, "x", where);
        const int y = xmlparse::requiredInt(ch, "y", where);
        const int w = xmlparse::requiredInt(ch, "width", where);
        const int h = xmlparse::requiredInt(ch, "height", where);
        Glyph glyph;
        glyph.id = static_cast<std::uint32_t>(id);
        glyph.xOffset = static_cast<float>(xmlparse::requiredInt(ch, "xoffset", where)) / scale;
        glyph.yOffset = static_cast<float>(xmlparse::requiredInt(ch, "yoffset", where)) / scale;
        glyph.xAdvance = static_cast<float>(xmlparse::requiredInt(ch, "xadvance", where)) / scale;
        // The sign tests come first so that the subtractions cannot overflow, as x + w could. In a
        // 256-pixel-wide image a glyph 16 wide may start at x = 240 at most.
        if (x < 0 || y < 0 || w < 0 || h < 0 || x > _image->width() - w || y > _image->height() - h) {
            throw std::runtime_error(where + " lies outside the " + std::to_string(_image->width()) + " by " +
                                     std::to_string(_image->height()) + " image");
        }
        // A glyph without area keeps a null texture but is still stored, so its advance moves the
        // text on.
        if (w > 0 && h > 0) {
            glyph.texture = std::make_unique<Texture>(_image,
                                                      Rect{static_cast<float>(x), static_cast<float>(y),
                                                           static_cast<float>(w), static_cast<float>(h)},
                                                      scale, _name + ":" + std::to_string(id));
        }
        // A repeated id replaces the earlier glyph.
        _glyphs[glyph.id] = std::move(glyph);
    }
    if (const pugi::xml_node kernings = root.child("kernings")) {
        for (const pugi::xml_node& k : kernings.children("kerning")) {
            const int first = xmlparse::requiredInt(k, "first", what + " kerning");
            const int second = xmlparse::requiredInt(k, "second", what + " kerning");
            const int amount = xmlparse::requiredInt(k, "amount", what + " kerning");
            // Packs the ordered pair into one key, first in the high half: 65 and 86 give
            // 0x4100000056. Going through uint32_t keeps a negative value from spreading its sign
            // bits into the other half.
            const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
                                      static_cast<std::uint32_t>(second);
            _kernings[key] = static_cast<float>(amount) / scale;
        }
    }
}

std::unique_ptr<BitmapFont> BitmapFont::fromImageBytes(std::string name, const std::uint8_t* image,
                                                       std::size_t imageSize, const std::uint8_t* xml,
                                                       std::size_t xmlSize, float scale) {
    // The name is read for the error prefix here, before the next line moves it away.
    TextureDataPtr data = ImageDecoder::decodeImage("Bitmap font '" + name + "'", image, imageSize);
    return std::make_unique<BitmapFont>(std::move(name), std::move(data), xml, xmlSize, scale);
}

// The pointer leads into the font's own map, so it must not outlive the font.
const Glyph* BitmapFont::glyph(std::uint32_t codePoint) const {
    const auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// Order matters: (65, 86) and (86, 65) are different pairs. The key must be packed exactly as in
// the constructor.
float BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const {
    if (_kernings.empty()) {
        return 0;
    }
    const auto it = _kernings.find((static_cast<std::uint64_t>(first) << 32) | second);
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace platform
