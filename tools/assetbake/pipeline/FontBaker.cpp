/*
 * Renders a font file into a bitmap font: a page of outlined glyphs as PNG and an XML description
 * of where each lies and how it is spaced. The em size is first derived from the wanted capital
 * height, then each character is rendered, given its outline and measured. The glyphs are packed
 * onto one page, copied there, and kerning pairs are read from the same face at the same size. The
 * PNG and XML are written last because they read the completed font record.
 */
#include "pipeline/FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pipeline/Png.h"
#include "pipeline/XmlEscape.h"
#include "stb/stb_rect_pack.h"

namespace assetbake {
namespace {

// Owns the FreeType library and face for one bake.
class FaceHandle {
public:
    // A constructor that throws gets no destructor call, so the library is released by hand when
    // the face cannot be opened.
    explicit FaceHandle(const std::string& file) {
        if (FT_Init_FreeType(&_library) != 0) {
            throw std::runtime_error("font: FreeType could not start");
        }
        if (FT_New_Face(_library, file.c_str(), 0, &_face) != 0) {
            FT_Done_FreeType(_library);
            throw std::runtime_error("font: cannot read " + file);
        }
    }
    ~FaceHandle() {
        // The face belongs to the library, so it has to be released first.
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    // A copy would release the same FreeType handles a second time.
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;
    FT_Face face() const { return _face; }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

// A blank character such as the space keeps width and height 0 and no pixels, yet still carries
// its id and advance.
struct Raster {
    BakedGlyph glyph;
    int width = 0, height = 0;       // with the outline
    std::vector<std::uint8_t> rgba;  // straight RGBA
};

// Colours are packed as 0xRRGGBBAA: shift 24 gives red and shift 0 gives alpha. For 0x1A1410FF,
// shift 24 yields 0x1A, or 26.
std::uint8_t channel(std::uint32_t rgba, int shift) {
    return static_cast<std::uint8_t>((rgba >> shift) & 0xFF);
}

// Composes the glyph coverage in the fill colour over its dilated coverage in the outline colour.
Raster compose(const FT_Bitmap& bitmap, int outline, std::uint32_t fill, std::uint32_t line) {
    Raster r;
    const int gw = static_cast<int>(bitmap.width), gh = static_cast<int>(bitmap.rows);
    r.width = gw + 2 * outline;
    r.height = gh + 2 * outline;
    // Takes coordinates of the enlarged raster and moves them back into the glyph's bitmap.
    // Anything outside counts as empty, so the outline loop can look past the edges freely.
    auto coverage = [&](int x, int y) -> float {
        x -= outline;
        y -= outline;
        if (x < 0 || y < 0 || x >= gw || y >= gh) {
            return 0.0f;
        }
        return bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x] / 255.0f;
    };
    r.rgba.assign(static_cast<std::size_t>(r.width) * r.height * 4, 0);
    // The extra half pixel softens the outline's rim. With an outline of 2 the reach is 2.5: a
    // neighbour at distance 1 counts fully, one at distance 2 counts half, and a diagonal one at
    // about 2.83 not at all.
    const float reach = static_cast<float>(outline) + 0.5f;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            const float a = coverage(x, y);
            float o = a;
            for (int dy = -outline; dy <= outline && outline > 0; ++dy) {
                for (int dx = -outline; dx <= outline; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float weight = std::clamp(reach - d, 0.0f, 1.0f);
                    if (weight > 0.0f) {
                        // Taking the strongest neighbour rather than a sum keeps the outline
                        // coverage within 0 to 1, however many glyph pixels are near.
                        o = std::max(o, coverage(x + dx, y + dy) * weight);
                    }
                }
            }
            // The fill lies over the outline, so the outline shows only through the part the fill
            // leaves open, 1 - a.
            const float outAlpha = a + o * (1.0f - a);
            std::uint8_t* p = &r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4];
            // The page was cleared to zero, so an empty pixel is already right, and leaving here
            // avoids dividing by zero below.
            if (outAlpha <= 0.0f) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const int shift = 24 - 8 * k;
                // Dividing by the combined coverage gives straight, not premultiplied, colour.
                // With a = 0.5, o = 1, white fill and an outline red of 26, red is 255 * 0.5 + 26
                // * 0.5 = 140.5, stored as 141.
                const float c = (channel(fill, shift) * a + channel(line, shift) * o * (1.0f - a)) / outAlpha;
                p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f)));
            }
            // The colours' own alpha affects only the pixel's alpha, not the mix of red, green and
            // blue.
            const float fillAlpha = channel(fill, 0) / 255.0f, lineAlpha = channel(line, 0) / 255.0f;
            const float alpha = a * fillAlpha + o * (1.0f - a) * lineAlpha;
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    }
    return r;
}

// Expects size, base, page size, glyphs and kernings to be final. The face name goes in as it is
// because bake has already escaped it.
std::string fontXml(const BakedFont& font, const FontSpec& spec) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    xml += "  <info face=\"" + font.face + "\" size=\"" + std::to_string(font.size) +
           "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" "
           "padding=\"0,0,0,0\" spacing=\"1,1\" outline=\"" +
           std::to_string(spec.outline) + "\"/>\n";
    xml += "  <common lineHeight=\"" + std::to_string(font.lineHeight) + "\" base=\"" +
           std::to_string(font.base) + "\" scaleW=\"" + std::to_string(font.pageWidth) + "\" scaleH=\"" +
           std::to_string(font.pageHeight) + "\" pages=\"1\" packed=\"0\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"" + font.id + ".png\"/>\n  </pages>\n";
    xml += "  <chars count=\"" + std::to_string(font.glyphs.size()) + "\">\n";
    for (const BakedGlyph& g : font.glyphs) {
        xml += "    <char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
               std::to_string(g.y) + "\" width=\"" + std::to_string(g.width) + "\" height=\"" +
               std::to_string(g.height) + "\" xoffset=\"" + std::to_string(g.xoffset) + "\" yoffset=\"" +
               std::to_string(g.yoffset) + "\" xadvance=\"" + std::to_string(g.xadvance) +
               "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n";
    xml += "  <kernings count=\"" + std::to_string(font.kernings.size()) + "\">\n";
    for (const BakedKerning& k : font.kernings) {
        xml += "    <kerning first=\"" + std::to_string(k.first) + "\" second=\"" + std::to_string(k.second) +
               "\" amount=\"" + std::to_string(k.amount) + "\"/>\n";
    }
    xml += "  </kernings>\n</font>\n";
    return xml;
}

}  // namespace

// Covers codes 32 to 126 inclusive, 95 characters, with the space among them so that it gets an
// advance.
std::vector<std::uint32_t> FontBaker::printableAscii() {
    std::vector<std::uint32_t> cps;
    for (std::uint32_t c = 32; c <= 126; ++c) {
        cps.push_back(c);
    }
    return cps;
}

// Only describes the fonts; the files are opened in bake, which is where a missing one throws.
std::vector<FontSpec> FontBaker::gameFonts(const std::string& fontDir) {
    FontSpec battle;
    battle.id = "FontUIBattle";
    battle.fontFile = fontDir + "/bebas-neue/BebasNeue-Bold.otf";
    // A 32-pixel line: the texts at half size are 16 units tall and centre on their icons. The capitals are
    // sized so that the shop's longest upgrade name ("+ FIRERATE", at 0.3) fits the name box under the
    // preview.
    battle.lineHeight = 32;
    // With a line of 32 this puts the baseline at (32 + 18 + 1) / 2 = 25, leaving 7 pixels above
    // and below a capital.
    battle.capHeight = 18;
    battle.outline = 2;
    battle.fill = 0xFFFFFFFF;
    battle.outlineColour = 0x1A1410FF;
    battle.codepoints = printableAscii();

    FontSpec upgrades;
    upgrades.id = "FontUpgrades";
    upgrades.fontFile = fontDir + "/league-spartan/LeagueSpartan-Bold.otf";
    // The prices show at 0.2 in the grid's cells, 33 units apart, centred 10 units left of the cell's
    // middle: a three-digit price must stay within 13 units there, about 60 pixels.
    upgrades.lineHeight = 28;
    // Here the baseline is (28 + 20 + 1) / 2 = 24, with 4 pixels above and below a capital.
    upgrades.capHeight = 20;
    upgrades.outline = 2;
    upgrades.fill = 0xFFFFFFFF;
    upgrades.outlineColour = 0x1A1410FF;
    upgrades.codepoints = printableAscii();
    return {battle, upgrades};
}

BakedFont FontBaker::bake(const FontSpec& spec) {
    FaceHandle handle(spec.fontFile);
    FT_Face face = handle.face();
    BakedFont font;
    font.id = spec.id;
    font.face = escapeXml(face->family_name != nullptr ? face->family_name : "");
    font.lineHeight = spec.lineHeight;

    // Size the em so that a capital H is capHeight pixels tall.
    if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) != 0 || face->glyph->metrics.height <= 0) {
        throw std::runtime_error("font: " + spec.fontFile + " has no capital H to size it by");
    }
    // This height is in font units, so the ratio to the em gives the pixel size. If H were 700
    // units in an em of 1000, a cap height of 18 would give 25.7, rounded to 26.
    const double capUnits = static_cast<double>(face->glyph->metrics.height);
    font.size = static_cast<int>(std::lround(spec.capHeight * face->units_per_EM / capUnits));
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.size)) != 0) {
        throw std::runtime_error("font: " + spec.fontFile + " cannot be set to " + std::to_string(font.size) +
                                 " px");
    }
    // Capitals centred in the line: the baseline lies half a cap height below the middle.
    font.base = (spec.lineHeight + spec.capHeight + 1) / 2;

    std::vector<std::uint32_t> cps = spec.codepoints;
    // Sorting and removing repeats gives each character a single entry and makes the output
    // independent of the order in the spec.
    std::sort(cps.begin(), cps.end());
    cps.erase(std::unique(cps.begin(), cps.end()), cps.end());

    std::vector<Raster> rasters;
    for (std::uint32_t cp : cps) {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 is the font's missing-glyph shape, so the bake stops rather than draw a
        // placeholder.
        if (index == 0) {
            throw std::runtime_error("font: " + spec.fontFile + " has no glyph for character " +
                                     std::to_string(cp));
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            throw std::runtime_error("font: cannot render character " + std::to_string(cp));
        }
        const FT_GlyphSlot slot = face->glyph;
        Raster r;
        if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
            // The slot is overwritten by the next glyph loaded, so its bitmap has to be composed
            // into the raster within this turn of the loop.
            r = compose(slot->bitmap, spec.outline, spec.fill, spec.outlineColour);
            r.glyph.xoffset = slot->bitmap_left - spec.outline;
            // FreeType measures bitmap_top upwards from the baseline, while yoffset runs down from
            // the top of the line. A glyph reaching 18 above a baseline of 25, with an outline of
            // 2, starts at 25 - 18 - 2 = 5.
            r.glyph.yoffset = font.base - slot->bitmap_top - spec.outline;
        }
        r.glyph.id = cp;
        r.glyph.width = r.width;
        r.glyph.height = r.height;
        // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest. An advance
        // of 672, or 10.5 pixels, becomes 11, and one outline width on top spreads the letters to
        // make room for their outlines.
        r.glyph.xadvance = static_cast<int>((slot->advance.x + 32) >> 6) + spec.outline;
        rasters.push_back(std::move(r));
    }

    // Pack the glyphs with one pixel of space around each, on the smallest power-of-two page.
    std::vector<stbrp_rect> rects(rasters.size());
    long area = 0;
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // Blank glyphs ask for no space; the packer counts an empty rectangle as placed.
        rects[i].w = rasters[i].width > 0 ? rasters[i].width + 2 : 0;
        rects[i].h = rasters[i].height > 0 ? rasters[i].height + 2 : 0;
        area += static_cast<long>(rects[i].w) * rects[i].h;
    }
    bool packed = false;
    for (int side = 16; side <= 4096 && !packed; side *= 2) {
        // Tries the half-height page before the square one, so the areas grow: 16x8, 16x16, 32x16,
        // 32x32. The break leaves only this inner loop, and the packed flag then ends the outer
        // one.
        for (int h : {side / 2, side}) {
            if (static_cast<long>(side) * h < area) {
                continue;
            }
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(side));
            stbrp_context context;
            stbrp_init_target(&context, side, h, nodes.data(), side);
            if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) {
                font.pageWidth = side;
                font.pageHeight = h;
                packed = true;
                break;
            }
        }
    }
    if (!packed) {
        throw std::runtime_error("font: " + spec.id + " does not fit a 4096 x 4096 page");
    }

    font.pageRgba.assign(static_cast<std::size_t>(font.pageWidth) * font.pageHeight * 4, 0);
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        Raster& r = rasters[i];
        if (r.width > 0) {
            // Stepping in by one pixel centres the glyph in its padded cell, so neighbouring
            // glyphs are at least two pixels apart and none touches the page's edge.
            r.glyph.x = rects[i].x + 1;
            r.glyph.y = rects[i].y + 1;
            for (int y = 0; y < r.height; ++y) {
                std::copy_n(
                    &r.rgba[static_cast<std::size_t>(y) * r.width * 4], r.width * 4,
                    &font.pageRgba[(static_cast<std::size_t>(r.glyph.y + y) * font.pageWidth + r.glyph.x) *
                                   4]);
            }
        }
        // Blank glyphs are added as well, since text layout needs their advance.
        font.glyphs.push_back(r.glyph);
    }

    if (FT_HAS_KERNING(face)) {
        // Tests every ordered pair, because the kerning of a pair can differ from that of its
        // reverse. The values are scaled to the pixel size set earlier.
        for (std::uint32_t a : cps) {
            for (std::uint32_t b : cps) {
                FT_Vector k{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b),
                                   FT_KERNING_DEFAULT, &k) == 0 &&
                    k.x != 0) {
                    // Rounds the size of the shift and puts the sign back, so both directions
                    // round alike: 96 gives 2 and -96 gives -2, where a plain (k.x + 32) >> 6
                    // would give -1. Pairs that round to 0 are dropped.
                    const int amount = static_cast<int>(k.x >= 0 ? (k.x + 32) >> 6 : -((-k.x + 32) >> 6));
                    if (amount != 0) {
                        font.kernings.push_back({a, b, amount});
                    }
                }
            }
        }
    }

    font.png = encodePng(font.pageRgba.data(), font.pageWidth, font.pageHeight);
    font.xml = fontXml(font, spec);
    return font;
}

}  // namespace assetbake
