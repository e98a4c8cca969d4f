#pragma once
// Rasterises a bitmap font with FreeType into a BMFont XML description and one PNG page.
//
// Glyphs are drawn in a fill colour over an outline of their own (both in the PNG: the game never
// tints its texts). The capitals are sized to capHeight pixels and placed so that they sit centred
// in the line of lineHeight pixels, which is how the screens' texts line up with their icons.
#include <cstdint>
#include <string>
#include <vector>

namespace assetbake {

struct FontSpec {
    std::string id;                   // asset id, e.g. "FontUIBattle"; the page is <id>.png
    std::string fontFile;             // an OpenType or TrueType file
    int lineHeight = 32;              // pixels
    int capHeight = 22;               // pixels from the baseline to the top of a capital H
    int outline = 2;                  // outline width in pixels (0 for none)
    std::uint32_t fill = 0xFFFFFFFF;  // RGBA
    std::uint32_t outlineColour = 0x1A1A1AFF;
    std::vector<std::uint32_t> codepoints;  // every character the font holds
};

struct BakedGlyph {
    std::uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct BakedKerning {
    std::uint32_t first = 0, second = 0;
    int amount = 0;
};

struct BakedFont {
    std::string id;
    std::string face;  // the font's family name
    int size = 0;      // em size in pixels
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0, pageHeight = 0;
    std::vector<BakedGlyph> glyphs;      // in codepoint order
    std::vector<BakedKerning> kernings;  // non-zero pairs from the font's kerning table, if it has one
    std::vector<std::uint8_t> pageRgba;
    std::vector<std::uint8_t> png;
    std::string xml;
};

class FontBaker {
public:
    // Throws std::runtime_error when the font cannot be read or lacks one of the characters.
    static BakedFont bake(const FontSpec& spec);

    // The fonts the game loads: "FontUIBattle" (Bebas Neue Bold, the battle and menu texts) and
    // "FontUpgrades" (League Spartan Bold, the shop's prices). fontDir holds the two font folders.
    static std::vector<FontSpec> gameFonts(const std::string& fontDir = "/usr/share/fonts/opentype");

    // Printable ASCII, 32 to 126.
    static std::vector<std::uint32_t> printableAscii();
};

}  // namespace assetbake
