/*
 * Packs small made-up images with AtlasPacker::pack and checks the result from three sides: the
 * raw RGBA sheet, the ATF bytes decoded or inspected again, and the XML parsed again. The images
 * come from flatImage, or from paddedImage where a test needs a transparent margin to trim, and
 * pixel() reads the packed sheet at coordinates taken from a PackedImage. The tests share no
 * state: each builds its own art and packs it. The last two cover art that must be refused, with
 * one exception type for malformed art and another for art that is too large.
 */
#include "pipeline/AtlasPacker.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <stdexcept>

#include "platform/atf/AtfCodec.h"
#include "tools/assetbake/TestImages.h"

using assetbake::AtlasArt;
using assetbake::AtlasPacker;
using assetbake::Image;
using assetbake::PackedAtlas;
using assetbake::PackedImage;

namespace {

// A w x h transparent canvas with an opaque w2 x h2 block of colour at (ox, oy).
Image paddedImage(const std::string& name, int w, int h, int ox, int oy, int w2, int h2) {
    // All four colour bytes are 0, so the canvas starts clear and the loops write only the block.
    // The block must fit the canvas, as the index is not checked: a 20 x 30 block at (10, 6) ends
    // before column 30 and row 36 of a 64 x 48 canvas.
    Image img = flatImage(name, w, h, 0, 0, 0, 0);
    for (int y = oy; y < oy + h2; ++y) {
        for (int x = ox; x < ox + w2; ++x) {
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    return img;
}

// Points at the four bytes R, G, B, A of one sheet pixel, so [3] is its alpha. The pointer reaches
// into the atlas's own buffer and lasts only as long as the atlas; x and y must lie on the sheet.
const std::uint8_t* pixel(const PackedAtlas& a, int x, int y) {
    return &a.rgba[(static_cast<std::size_t>(y) * a.width + x) * 4];
}

// v & (v - 1) clears the lowest set bit, which leaves 0 for a power of two: 64 & 63 is 0, but 96 &
// 95 is 64. The v > 0 test is needed because 0 would pass the bit test.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

}  // namespace

TEST(AtlasPacker, TrimsTransparentBordersAndKeepsTheCanvasAsFrame) {
    const PackedAtlas a = AtlasPacker::pack({"AtlasTest", {paddedImage("Blob", 64, 48, 10, 6, 20, 30)}});
    ASSERT_EQ(a.images.size(), 1u);
    const PackedImage& p = a.images[0];
    EXPECT_TRUE(p.trimmed);
    EXPECT_EQ(p.width, 20);
    EXPECT_EQ(p.height, 30);
    // The frame offset is minus the block's place on the canvas: a block at (10, 6) gives (-10,
    // -6), and subtracting the offset puts the trimmed pixels back where they were.
    EXPECT_EQ(p.frameX, -10);
    EXPECT_EQ(p.frameY, -6);
    EXPECT_EQ(p.frameWidth, 64);
    EXPECT_EQ(p.frameHeight, 48);
    // The trimmed sides border on transparency, as the canvas did.
    EXPECT_EQ(pixel(a, p.x - 1, p.y)[3], 0);
    EXPECT_EQ(pixel(a, p.x + p.width, p.y)[3], 0);
    EXPECT_EQ(pixel(a, p.x, p.y)[0], 255);
}

// An image drawn far larger than its size keeps its transparent margin, so its drawn edges are transparent.
TEST(AtlasPacker, AnImageThatKeepsItsMarginIsPackedWhole) {
    Image blob = paddedImage("Blob", 64, 48, 10, 6, 20, 30);
    // Must be set before pack() receives its copy of the image. This is the same blob as in the
    // trimming test, so the flag alone accounts for the different result.
    blob.keepMargin = true;
    const PackedAtlas a = AtlasPacker::pack({"AtlasTest", {blob}});
    const PackedImage& p = a.images[0];
    EXPECT_FALSE(p.trimmed);
    EXPECT_EQ(p.width, 64);
    EXPECT_EQ(p.height, 48);
    EXPECT_EQ(pixel(a, p.x, p.y)[3], 0);
    EXPECT_EQ(pixel(a, p.x + p.width - 1, p.y + p.height - 1)[3], 0);
    // With nothing trimmed, the block keeps its canvas offset (10, 6) inside the packed rectangle,
    // and the pixel just left of it is still clear.
    EXPECT_EQ(pixel(a, p.x + 10, p.y + 6)[0], 255);
    EXPECT_EQ(pixel(a, p.x + 9, p.y + 6)[3], 0);
}

TEST(AtlasPacker, OpaqueEdgesRepeatIntoTheBorder) {
    const PackedAtlas a = AtlasPacker::pack({"AtlasTest", {flatImage("Red", 24, 24, 255, 0, 0, 255)}});
    const PackedImage& p = a.images[0];
    EXPECT_FALSE(p.trimmed);
    // Each ring d outside the image is sampled on the left, right, top, bottom and one corner. The
    // last column is p.x + p.width - 1, so adding d steps outside. Repeated edge colours keep
    // texture filtering from blending a foreign colour into the image's rim.
    for (int d = 1; d <= AtlasPacker::BORDER; ++d) {
        for (const auto& [x, y] :
             {std::pair{p.x - d, p.y}, std::pair{p.x + p.width - 1 + d, p.y + 5}, std::pair{p.x + 3, p.y - d},
              std::pair{p.x + 3, p.y + p.height - 1 + d}, std::pair{p.x - d, p.y - d}}) {
            const std::uint8_t* q = pixel(a, x, y);
            EXPECT_EQ(q[0], 255) << x << "," << y;
            EXPECT_EQ(q[3], 255) << x << "," << y;
        }
    }
}

TEST(AtlasPacker, ChoosesTheFormatByAlpha) {
    struct Case {
        const char* what;
        std::uint8_t alpha;
        platform::AtfFormat format;
    };
    // Image A stays opaque and only B's alpha varies, so one image that is not fully opaque is
    // enough to move the whole sheet to DXT5. The format is checked both in the result and in the
    // ATF header, which have to agree.
    for (const Case& c :
         {Case{"opaque", 255, platform::AtfFormat::DXT1}, Case{"translucent", 128, platform::AtfFormat::DXT5},
          Case{"see-through", 0, platform::AtfFormat::DXT5}}) {
        const PackedAtlas a = AtlasPacker::pack(
            {"AtlasTest",
             {flatImage("A", 16, 16, 0, 0, 255, 255), flatImage("B", 8, 8, 0, 255, 0, c.alpha)}});
        EXPECT_EQ(a.format, c.format) << c.what;
        EXPECT_EQ(platform::readAtfInfo(a.atf.data(), a.atf.size()).format, c.format) << c.what;
    }
}

TEST(AtlasPacker, ManyImagesPackWithoutOverlapOnAPowerOfTwoSheet) {
    AtlasArt art{"AtlasTest", {}};
    for (int i = 0; i < 60; ++i) {
        // Widths run from 6 to 95 and heights from 4 to 73; i = 1 gives 43 x 57. Since 37 shares
        // no factor with 90, nor 53 with 70, the 60 widths all differ and so do the 60 heights.
        const int w = 6 + (i * 37) % 90, h = 4 + (i * 53) % 70;
        art.images.push_back(flatImage("Image" + std::to_string(i), w, h, static_cast<std::uint8_t>(i * 4),
                                       128, static_cast<std::uint8_t>(255 - i * 4), 255));
    }
    const PackedAtlas a = AtlasPacker::pack(art);
    EXPECT_TRUE(isPowerOfTwo(a.width));
    EXPECT_TRUE(isPowerOfTwo(a.height));
    ASSERT_EQ(a.images.size(), art.images.size());
    const platform::AtfImage decoded = platform::decodeAtf(a.atf.data(), a.atf.size());
    for (std::size_t i = 0; i < a.images.size(); ++i) {
        const PackedImage& p = a.images[i];
        EXPECT_EQ(p.name, art.images[i].name) << "images keep the art's order";
        EXPECT_GE(p.x, AtlasPacker::BORDER);
        EXPECT_GE(p.y, AtlasPacker::BORDER);
        EXPECT_LE(p.x + p.width + AtlasPacker::BORDER, a.width);
        EXPECT_LE(p.y + p.height + AtlasPacker::BORDER, a.height);
        // Taking j below i compares each pair once. Two rectangles are apart when a gap of at
        // least BORDER separates them along either axis; one such gap is enough.
        for (std::size_t j = 0; j < i; ++j) {
            const PackedImage& q = a.images[j];
            const bool apart =
                p.x + p.width + AtlasPacker::BORDER <= q.x || q.x + q.width + AtlasPacker::BORDER <= p.x ||
                p.y + p.height + AtlasPacker::BORDER <= q.y || q.y + q.height + AtlasPacker::BORDER <= p.y;
            EXPECT_TRUE(apart) << p.name << " and " << q.name << " are closer than the border";
        }
        // Flat colours survive the block compression exactly when no block is shared.
        const std::uint8_t* src = art.images[i].rgba.data();
        // DXT colours keep 5 or 6 bits a channel, so a 5-bit channel moves in steps of about 8 and
        // rounding can shift a value by up to 4, hence the tolerance.
        const std::uint8_t* got = &decoded.rgba[(static_cast<std::size_t>(p.y) * a.width + p.x) * 4];
        EXPECT_NEAR(got[0], src[0], 4) << p.name;
        EXPECT_NEAR(got[1], src[1], 4) << p.name;
        EXPECT_NEAR(got[2], src[2], 4) << p.name;
    }
}

TEST(AtlasPacker, FullLevelFloorFillsA2048Sheet) {
    const PackedAtlas a =
        AtlasPacker::pack({"AtlasBackground", {flatImage("Background", 1920, 1280, 60, 70, 50, 255)}});
    // The width of 1920 and the height of 1280 both exceed 1024, so 2048 is the next power of two
    // for each side.
    EXPECT_EQ(a.width, 2048);
    EXPECT_EQ(a.height, 2048);
    EXPECT_EQ(a.format, platform::AtfFormat::DXT1);
    EXPECT_EQ(a.images[0].width, 1920);
    EXPECT_EQ(a.images[0].height, 1280);
    EXPECT_FALSE(a.images[0].trimmed);
}

TEST(AtlasPacker, EmptyAtlasIsAOnePixelSheet) {
    // An atlas without images still has to give a decodable texture and well-formed XML, whose
    // root element then has no children.
    const PackedAtlas a = AtlasPacker::pack({"AtlasTest", {}});
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.height, 1);
    EXPECT_TRUE(a.images.empty());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(a.xml.c_str()));
    EXPECT_TRUE(doc.document_element().first_child().empty());
    EXPECT_NO_THROW(platform::decodeAtf(a.atf.data(), a.atf.size()));
}

TEST(AtlasPacker, FullyTransparentImageKeepsItsCanvas) {
    const PackedAtlas a = AtlasPacker::pack({"AtlasTest", {flatImage("Nothing", 10, 12, 0, 0, 0, 0)}});
    const PackedImage& p = a.images[0];
    EXPECT_TRUE(p.trimmed);
    // An image with no visible pixel shrinks to 1 x 1, not to an empty rectangle, while its frame
    // still records the 10 x 12 canvas.
    EXPECT_EQ(p.width, 1);
    EXPECT_EQ(p.height, 1);
    EXPECT_EQ(p.frameWidth, 10);
    EXPECT_EQ(p.frameHeight, 12);
}

TEST(AtlasPacker, XmlCarriesRectanglesAndFramesOnlyForTrimmedImages) {
    // Quotes, an ampersand and angle brackets must be escaped in the XML, or the parser would not
    // give the same name back. The image is opaque, so it also serves as the untrimmed case.
    Image odd = flatImage("Say \"hi\" & <go>", 8, 8, 1, 2, 3, 255);
    const PackedAtlas a = AtlasPacker::pack({"AtlasTest", {paddedImage("Trimmed", 32, 32, 4, 4, 8, 8), odd}});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(a.xml.c_str()));
    const pugi::xml_node root = doc.child("TextureAtlas");
    ASSERT_TRUE(root);
    std::vector<pugi::xml_node> subs;
    for (pugi::xml_node n : root.children("SubTexture")) {
        subs.push_back(n);
    }
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_STREQ(subs[0].attribute("name").value(), "Trimmed");
    EXPECT_EQ(subs[0].attribute("x").as_int(), a.images[0].x);
    EXPECT_EQ(subs[0].attribute("y").as_int(), a.images[0].y);
    EXPECT_EQ(subs[0].attribute("width").as_int(), 8);
    EXPECT_EQ(subs[0].attribute("height").as_int(), 8);
    EXPECT_EQ(subs[0].attribute("frameX").as_int(), -4);
    EXPECT_EQ(subs[0].attribute("frameY").as_int(), -4);
    EXPECT_EQ(subs[0].attribute("frameWidth").as_int(), 32);
    EXPECT_EQ(subs[0].attribute("frameHeight").as_int(), 32);
    EXPECT_STREQ(subs[1].attribute("name").value(), "Say \"hi\" & <go>");
    // The attribute itself is tested, since as_int() returns 0 for a missing attribute and could
    // not tell it from a stored 0.
    EXPECT_FALSE(subs[1].attribute("frameX"));
    EXPECT_FALSE(subs[1].attribute("frameWidth"));
}

TEST(AtlasPacker, SameArtGivesTheSameBytes) {
    const AtlasArt art{"AtlasTest",
                       {paddedImage("A", 40, 30, 3, 2, 30, 20), flatImage("B", 17, 9, 9, 99, 199, 200),
                        flatImage("C", 5, 50, 250, 0, 0, 255)}};
    // The same art is packed twice in one process, trimmed and whole images mixed, so neither the
    // layout nor the encoding may depend on anything left over from the first run.
    const PackedAtlas a = AtlasPacker::pack(art);
    const PackedAtlas b = AtlasPacker::pack(art);
    EXPECT_EQ(a.atf, b.atf);
    EXPECT_EQ(a.xml, b.xml);
}

TEST(AtlasPacker, RefusesMalformedArt) {
    Image shortPixels = flatImage("Short", 4, 4, 0, 0, 0, 255);
    // A 4 x 4 RGBA image needs 64 bytes; this leaves 63.
    shortPixels.rgba.pop_back();
    Image noSize = flatImage("NoSize", 1, 1, 0, 0, 0, 255);
    noSize.width = 0;
    // Each case breaks one rule. The two images named "Same" differ in size, so the repeated name
    // alone has to be enough for a refusal.
    const std::vector<std::pair<const char*, AtlasArt>> cases = {
        {"unnamed", {"AtlasTest", {flatImage("", 4, 4, 0, 0, 0, 255)}}},
        {"twice",
         {"AtlasTest", {flatImage("Same", 4, 4, 0, 0, 0, 255), flatImage("Same", 8, 8, 0, 0, 0, 255)}}},
        {"short pixels", {"AtlasTest", {shortPixels}}},
        {"no size", {"AtlasTest", {noSize}}},
    };
    for (const auto& [what, art] : cases) {
        EXPECT_THROW(AtlasPacker::pack(art), std::invalid_argument) << what;
    }
}

TEST(AtlasPacker, RefusesArtLargerThanTheLargestSheet) {
    // The art is well formed and only its size is at fault, so the type is runtime_error. It is
    // unrelated to the invalid_argument of malformed art, and EXPECT_THROW tells the two apart.
    EXPECT_THROW(AtlasPacker::pack({"AtlasTest", {flatImage("Huge", 4094, 8, 1, 1, 1, 255)}}),
                 std::runtime_error);
}
