/*
 * Follows a font from its XML description and PNG page, through BitmapFont, to the glyph positions
 * that Text computes. The tests share makeFont, which feeds both inputs as bytes: first with the
 * good description, then with a table of broken descriptions and pages that must be refused with a
 * telling message. The layout tests work out their expected numbers from the glyphs in FONT_XML,
 * so changing an advance, offset, kerning or line height there changes what they must expect.
 */
#include "platform/texture/BitmapFont.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Text.h"
#include "platform/texture/ImageDecoder.h"
#include "platform/texture/TestImages.h"

using namespace platform;

namespace {

// The ids are character codes: 65 is A, 66 is B and 32 is the space. They advance 9, 8 and 5, and
// B moves 2 closer when it follows A. The stated scale of 64 by 16 matches the page makeFont
// draws.
const std::string FONT_XML = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="12"/>
  <common lineHeight="12" base="10" scaleW="64" scaleH="16" pages="1"/>
  <pages><page id="0" file="font.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="2" xadvance="9" page="0"/>
    <char id="66" x="8" y="0" width="8" height="10" xoffset="0" yoffset="2" xadvance="8" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-2"/></kernings>
</font>)";

// The font of that description over its page (empty: a white 64 by 16 PNG).
std::unique_ptr<BitmapFont> makeFont(const std::string& xml = FONT_XML, std::vector<std::uint8_t> page = {}) {
    // An empty page means "use the good one", so a case with a page of no bytes at all cannot be
    // expressed through this function.
    if (page.empty()) {
        page = ImageDecoder::encodePng(*testimages::solid(64, 16, 0xFFFFFFFF));
    }
    const auto bytes = testimages::bytes(xml);
    return BitmapFont::fromImageBytes("FontTest", page.data(), page.size(), bytes.data(), bytes.size());
}

}  // namespace

TEST(BitmapFont, ReadsGlyphsKerningAndLineHeightFromRealPngBytes) {
    auto font = makeFont();
    EXPECT_FLOAT_EQ(font->lineHeight(), 12);
    EXPECT_EQ(font->glyphCount(), 3u);
    ASSERT_NE(font->glyph('A'), nullptr);
    EXPECT_FLOAT_EQ(font->glyph('A')->texture->width(), 8);  // pixel size at scale 1
    // The space is a known glyph without a texture, as its region is 0 by 0; an unknown character
    // such as Z has no glyph at all and gives null.
    EXPECT_EQ(font->glyph(' ')->texture, nullptr);
    EXPECT_FLOAT_EQ(font->kerning('A', 'B'), -2);
    // Kerning belongs to an ordered pair: A before B is listed, B before A is not and counts as 0.
    EXPECT_FLOAT_EQ(font->kerning('B', 'A'), 0);
    EXPECT_EQ(font->glyph('Z'), nullptr);
}

namespace {
struct BadFont {
    const char* label;
    std::string xml;
    // A fragment to be found in the error text, not the whole message.
    const char* message;
    std::vector<std::uint8_t> page = {};  // empty: the good page
};
}  // namespace

class MalformedFont : public ::testing::TestWithParam<BadFont> {};

TEST_P(MalformedFont, IsRefusedWithAClearMessage) {
    try {
        makeFont(GetParam().xml, GetParam().page);
        FAIL() << "accepted " << GetParam().label;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // The name makeFont passes in must appear too, so that the message tells which font is at
        // fault.
        EXPECT_NE(std::string(e.what()).find("FontTest"), std::string::npos) << e.what();
    }
}

// In the case "Outside" the glyph starts at x 60 and is 8 wide, so it would end at 68 on a page 64
// wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFont,
    ::testing::Values(
        BadFont{"NotXml", "<font><common", "does not parse"},
        BadFont{"NoCommon", "<font><chars/></font>", "no 'common'"},
        BadFont{"NoChars", "<font><common lineHeight=\"12\"/></font>", "no 'chars'"},
        BadFont{"NoAdvance",
                "<font><common lineHeight=\"1\"/><chars><char id=\"65\" x=\"0\" y=\"0\" width=\"1\" "
                "height=\"1\" xoffset=\"0\" yoffset=\"0\"/></chars></font>",
                "no 'xadvance'"},
        BadFont{"Outside",
                "<font><common lineHeight=\"1\"/><chars><char id=\"65\" x=\"60\" y=\"0\" width=\"8\" "
                "height=\"1\" xoffset=\"0\" yoffset=\"0\" xadvance=\"1\"/></chars></font>",
                "outside"},
        BadFont{"BadKerning",
                "<font><common lineHeight=\"1\"/><chars/><kernings><kerning first=\"a\" second=\"66\" "
                "amount=\"1\"/></kernings></font>",
                "not a whole number"},
        // Pages the decoder refuses before it decodes anything: another format that states its sides in
        // a few bytes, and PNGs that state more than 4096 pixels a side (142 bytes for 16384 by 16384).
        BadFont{"PageNotPng", FONT_XML, "is not a PNG image", testimages::bytes("P6\n16384 16384\n255\n\x01\x02\x03")},
        BadFont{"PageStatingHugeSides", FONT_XML, "states 16384 by 16384 pixels", testimages::pngStating(16384, 16384)},
        BadFont{"PageOnePixelTooWide", FONT_XML, "states 4097 by 16 pixels", testimages::pngStating(4097, 16)},
        BadFont{"PageOfNoPixels", FONT_XML, "states 0 by 16 pixels", testimages::pngStating(0, 16)},
        BadFont{"PageWithoutHeader", FONT_XML, "no header",
                std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

class TextLayout : public ::testing::Test {
protected:
    // Each Text is given a raw pointer to this font. The texts are locals of the test bodies, so
    // they are gone before the fixture releases it.
    std::unique_ptr<BitmapFont> font = makeFont();
    Text text(HAlign h, VAlign v, const std::string& s) { return Text(TextRenderer{font.get(), h, v}, s); }
};

}  // namespace

TEST_F(TextLayout, AutoSizedTextTakesTheSizeOfItsGlyphsWithKerning) {
    Text t = text(HAlign::Left, VAlign::Top, "AB A");
    // The pen runs A 0 to 9, back 2 for the kerning, B 7 to 15, space to 20, A to 29. The space
    // breaks the pairs, so no further kerning applies.
    EXPECT_FLOAT_EQ(t.textWidth(), 9 - 2 + 8 + 5 + 9);
    EXPECT_FLOAT_EQ(t.textHeight(), 12);
    ASSERT_EQ(t.glyphs().size(), 3u);  // the space draws nothing
    // A glyph's place is the pen plus its own offsets: A sits at 0 + 1, and B below at 7 + 0.
    EXPECT_FLOAT_EQ(t.glyphs()[0].x, 1);
    EXPECT_FLOAT_EQ(t.glyphs()[0].y, 2);
    EXPECT_FLOAT_EQ(t.glyphs()[1].x, 7);
    const Rect box = t.box();
    EXPECT_FLOAT_EQ(box.x, 0);  // starts at its node
    EXPECT_FLOAT_EQ(box.y, 0);
}

TEST_F(TextLayout, CentredAndMiddleTextSitsAroundItsNode) {
    Text t = text(HAlign::Centre, VAlign::Middle, "AB\nA");
    // The widest line decides: "AB" takes 9 - 2 + 8 = 15 and "A" only 9. Two lines of 12 give the
    // height of 24, and half of each puts the box at -7.5, -12.
    EXPECT_FLOAT_EQ(t.textWidth(), 15);
    EXPECT_FLOAT_EQ(t.textHeight(), 24);
    const Rect box = t.box();
    EXPECT_FLOAT_EQ(box.x, -7.5f);
    EXPECT_FLOAT_EQ(box.y, -12);
    // The shorter second line is centred under the first.
    ASSERT_EQ(t.glyphs().size(), 3u);
    // The second line has 15 - 9 = 6 to spare and moves in by 3: -7.5 + 3 + 1 = -3.5. Its y is the
    // box's top, plus one line of 12, plus the offset of 2, which gives 2.
    EXPECT_FLOAT_EQ(t.glyphs()[2].x, -7.5f + (15 - 9) / 2.0f + 1);
    EXPECT_FLOAT_EQ(t.glyphs()[2].y, -12 + 12 + 2);
}

TEST_F(TextLayout, LeftAlignedMiddleTextStartsAtItsNodeAndTextChangesRelayout) {
    Text t = text(HAlign::Left, VAlign::Middle, "A");
    EXPECT_FLOAT_EQ(t.box().x, 0);
    EXPECT_FLOAT_EQ(t.box().y, -6);
    t.setText("AA");
    // There is no kerning entry for A after A, so the width is simply 9 + 9.
    EXPECT_FLOAT_EQ(t.textWidth(), 18);
    t.setText("");
    EXPECT_FLOAT_EQ(t.textWidth(), 0);
    // Empty text has no bounds at all, rather than a box of zero size at its node.
    EXPECT_FALSE(t.localBounds().has_value());
}

TEST_F(TextLayout, AFixedBoxAlignsTheTextInsideIt) {
    Text t = text(HAlign::Right, VAlign::Bottom, "A");
    t.setAutoSize(false);
    t.setBoxSize(100, 40);
    EXPECT_FLOAT_EQ(t.box().width, 100);
    ASSERT_EQ(t.glyphs().size(), 1u);
    // The line is 9 wide and ends at the right edge: it starts at 91, and the offset of 1 puts the
    // glyph at 92. Likewise the line's top is 40 - 12 = 28, and the glyph's y is 30.
    EXPECT_FLOAT_EQ(t.glyphs()[0].x, 100 - 9 + 1);
    EXPECT_FLOAT_EQ(t.glyphs()[0].y, 40 - 12 + 2);
}

TEST_F(TextLayout, UnknownAndMalformedCharactersAreSkipped) {
    // 0xC3 opens a two-byte UTF-8 sequence that Z cannot complete, and 0xFF never occurs in UTF-8.
    // The "B" is a separate literal because a hex escape takes every hex digit after it, so
    // "\xFFB" would be read as one character.
    Text t = text(HAlign::Left, VAlign::Top, std::string("A\xC3") + "Z\xFF" + "B");
    EXPECT_FLOAT_EQ(t.textWidth(), 9 - 2 + 8);  // what is skipped takes no room: A and B kern
}
