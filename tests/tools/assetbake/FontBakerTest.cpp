/*
 * Bakes the game's two fonts and checks the result from several sides: the glyph table, the
 * decoded PNG page, the XML text, the layout figures and the kerning. The GameFont tests run once
 * per font and read it through gameFont(), which keeps the baked fonts for the whole process. The
 * last two tests call FontBaker::bake directly with altered specs, because they need fresh bakes
 * or expect a throw. Tests look glyphs up by character code minus 32, which relies on the table
 * starting at the space and having no gaps.
 */
#include "pipeline/FontBaker.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <stdexcept>

#include "tools/assetbake/TestImages.h"

using assetbake::BakedFont;
using assetbake::FontBaker;
using assetbake::FontSpec;

namespace {

// The first call bakes every game font, and later calls reuse them, so the cost is paid once
// however many tests run. The vector is const and static, so the returned references stay valid
// between tests. An index past the end makes at() throw.
const BakedFont& gameFont(std::size_t index) {
    static const std::vector<BakedFont> fonts = [] {
        std::vector<BakedFont> out;
        for (const FontSpec& spec : FontBaker::gameFonts()) {
            out.push_back(FontBaker::bake(spec));
        }
        return out;
    }();
    return fonts.at(index);
}

}  // namespace

class GameFont : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GameFont, HoldsPrintableAsciiWithGlyphsInsideThePage) {
    const BakedFont& font = gameFont(GetParam());
    // Codes 32 to 126 make 95 characters.
    ASSERT_EQ(font.glyphs.size(), 95u);
    const DecodedPng page = decodePngForTest(font.png);
    ASSERT_EQ(page.width, font.pageWidth);
    ASSERT_EQ(page.height, font.pageHeight);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const auto& g = font.glyphs[i];
        // Entry i must hold code 32 + i; the lookups such as 'H' - 32 = 40 in other tests depend
        // on this order.
        EXPECT_EQ(g.id, 32 + i);
        EXPECT_GT(g.xadvance, 0) << g.id;
        EXPECT_LE(g.x + g.width, font.pageWidth) << g.id;
        EXPECT_LE(g.y + g.height, font.pageHeight) << g.id;
        // A space has nothing to draw, so it skips the width and visibility checks but must still
        // advance the pen and lie inside the page.
        if (g.id == ' ') {
            continue;
        }
        ASSERT_GT(g.width, 0) << g.id;
        int visible = 0;
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                // Counts pixels whose alpha is above zero. Rows follow each other at 4 bytes a
                // pixel with alpha last: on a page 256 wide, x = 2, y = 1 reads byte (256 + 2) * 4
                // + 3 = 1035.
                visible += page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4 + 3] > 0;
            }
        }
        EXPECT_GT(visible, 0) << "glyph " << g.id << " is blank";
    }
}

TEST_P(GameFont, XmlDescribesTheSameGlyphs) {
    const BakedFont& font = gameFont(GetParam());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(font.xml.c_str()));
    const pugi::xml_node root = doc.child("font");
    EXPECT_EQ(root.child("common").attribute("lineHeight").as_int(), font.lineHeight);
    EXPECT_EQ(root.child("common").attribute("base").as_int(), font.base);
    EXPECT_EQ(root.child("common").attribute("scaleW").as_int(), font.pageWidth);
    EXPECT_EQ(root.child("common").attribute("scaleH").as_int(), font.pageHeight);
    EXPECT_STREQ(root.child("pages").child("page").attribute("file").value(), (font.id + ".png").c_str());
    std::size_t i = 0;
    for (pugi::xml_node c : root.child("chars").children("char")) {
        // Stops before indexing past the table when the XML lists too many glyphs; the count after
        // the loop catches too few.
        ASSERT_LT(i, font.glyphs.size());
        const auto& g = font.glyphs[i++];
        EXPECT_EQ(c.attribute("id").as_uint(), g.id);
        EXPECT_EQ(c.attribute("x").as_int(), g.x);
        EXPECT_EQ(c.attribute("y").as_int(), g.y);
        EXPECT_EQ(c.attribute("width").as_int(), g.width);
        EXPECT_EQ(c.attribute("height").as_int(), g.height);
        EXPECT_EQ(c.attribute("xoffset").as_int(), g.xoffset);
        EXPECT_EQ(c.attribute("yoffset").as_int(), g.yoffset);
        EXPECT_EQ(c.attribute("xadvance").as_int(), g.xadvance);
        EXPECT_EQ(c.attribute("page").as_int(), 0);
    }
    EXPECT_EQ(i, font.glyphs.size());
    std::size_t k = 0;
    for (pugi::xml_node n : root.child("kernings").children("kerning")) {
        // The XML must list the pairs in the same order as font.kernings, since they are compared
        // position by position.
        ASSERT_LT(k, font.kernings.size());
        EXPECT_EQ(n.attribute("first").as_uint(), font.kernings[k].first);
        EXPECT_EQ(n.attribute("second").as_uint(), font.kernings[k].second);
        EXPECT_EQ(n.attribute("amount").as_int(), font.kernings[k].amount);
        ++k;
    }
    EXPECT_EQ(k, font.kernings.size());
}

TEST_P(GameFont, CapitalsSitCentredInTheLine) {
    const BakedFont& font = gameFont(GetParam());
    const auto& h = font.glyphs['H' - 32];
    // Offsets count down from the top of the line. In a 32 px line the middle is 16, so an H from
    // 5 to 27 passes exactly, and one from 9 to 31, with its middle at 20, fails.
    const int top = h.yoffset, bottom = h.yoffset + h.height;
    // Outline included, the capital's middle lies within a pixel or two of the line's middle.
    EXPECT_NEAR((top + bottom) / 2.0, font.lineHeight / 2.0, 2.0);
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, font.lineHeight);
}

// The values are indexes into gameFont(), and the names given here must follow the order of
// FontBaker::gameFonts(), which the next test pins down.
INSTANTIATE_TEST_SUITE_P(Fonts, GameFont, ::testing::Values(0u, 1u), [](const auto& info) {
    return info.param == 0 ? std::string("FontUIBattle") : std::string("FontUpgrades");
});

TEST(FontBaker, GameFontsAreTheBattleAndTheShopFonts) {
    const auto specs = FontBaker::gameFonts();
    ASSERT_EQ(specs.size(), 2u);
    EXPECT_EQ(specs[0].id, "FontUIBattle");
    EXPECT_EQ(specs[1].id, "FontUpgrades");
    // The screens line their scale-0.5 texts up with a 32 px line.
    EXPECT_EQ(gameFont(0).lineHeight, 32);
    // The shop's prices show at 0.2 in its grid, where a three-digit price must fit the 13 units left of its
    // cell's middle: their digits are at least 20 px tall (4 units there, 8 in the preview) and the line,
    // which is the price's box on its tag, no taller than the digits need.
    const auto& zero = gameFont(1).glyphs['0' - 32];
    EXPECT_GE(zero.height, 20);
    // With a zero 20 px tall, for example, the line may be at most 28 px.
    EXPECT_LE(gameFont(1).lineHeight, zero.height + 8);
}

TEST(FontBaker, BattleFontCarriesTheKerningOfItsFontFile) {
    const BakedFont& font = gameFont(0);
    ASSERT_FALSE(font.kernings.empty());
    // Keyed by the ordered pair, so A then V is a different entry from V then A.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> pairs;
    for (const auto& k : font.kernings) {
        EXPECT_NE(k.amount, 0);
        pairs[{k.first, k.second}] = k.amount;
    }
    const auto av = pairs.find({'A', 'V'});
    ASSERT_NE(av, pairs.end()) << "A-V is kerned in any display font";
    // A negative amount draws the two letters closer together.
    EXPECT_LT(av->second, 0);
}

TEST(FontBaker, SameSpecGivesTheSameBytes) {
    FontSpec spec = FontBaker::gameFonts()[1];
    // Ten digits replace the full character set, so the final count also shows that the bake
    // follows the spec's codepoints.
    spec.codepoints = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const BakedFont a = FontBaker::bake(spec);
    // A second real bake is needed here; gameFont() would only return its stored copy and prove
    // nothing.
    const BakedFont b = FontBaker::bake(spec);
    EXPECT_EQ(a.png, b.png);
    EXPECT_EQ(a.xml, b.xml);
    EXPECT_EQ(a.glyphs.size(), 10u);
}

TEST(FontBaker, RefusesAMissingFileOrCharacter) {
    FontSpec missing = FontBaker::gameFonts()[0];
    missing.fontFile = "/nonexistent/font.otf";
    EXPECT_THROW(FontBaker::bake(missing), std::runtime_error);

    FontSpec noGlyph = FontBaker::gameFonts()[0];
    // The list opens with an ordinary letter, so one character without a glyph is enough to refuse
    // the whole bake.
    noGlyph.codepoints = {'A', 0x4E2D};  // a CJK ideograph no Latin display font draws
    EXPECT_THROW(FontBaker::bake(noGlyph), std::runtime_error);
}
