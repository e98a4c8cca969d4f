/*
 * Checks that an atlas built from encoded image bytes and an XML list yields named regions with
 * the right logical sizes, and that bad input of either kind is refused. Most tests go through
 * fromPng, which encodes a four-colour 64 by 64 image and loads it together with the given XML;
 * one test takes the ATF path instead and expects the compressed data to be kept. Pixels are read
 * back to prove that the channels and quadrants are in place. The malformed cases check the text
 * of the exception as well as its type.
 */
#include "platform/texture/TextureAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/atf/AtfCodec.h"
#include "platform/texture/ImageDecoder.h"
#include "platform/texture/TestImages.h"

using namespace platform;

namespace {

// Red and Green cover exactly the two upper quadrants of the test image. Trimmed carries all four
// frame attributes, while HalfFrame lacks the width and height of its frame.
const std::string ATLAS_XML = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="atlas.png">
  <SubTexture name="Red" x="0" y="0" width="32" height="32"/>
  <SubTexture name="Green" x="32" y="0" width="32" height="32"/>
  <SubTexture name="Trimmed" x="0" y="32" width="20" height="10" frameX="-6" frameY="-4" frameWidth="32" frameHeight="24"/>
  <SubTexture name="HalfFrame" x="32" y="32" width="16" height="16" frameX="-2" frameY="-2"/>
</TextureAtlas>)";

// Red, green, blue and white quadrants make a swapped channel or a flipped axis show up in a pixel
// check.
std::vector<std::uint8_t> atlasPng() {
    auto image = testimages::quadrants(64, 64, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF);
    return ImageDecoder::encodePng(*image);
}

// The malformed cases look for the name "AtlasTest" in the error text, so it must match there if
// it is changed here.
std::unique_ptr<TextureAtlas> fromPng(const std::string& xml, float scale = 1) {
    const auto png = atlasPng();
    const auto x = testimages::bytes(xml);
    return TextureAtlas::fromImageBytes("AtlasTest", png.data(), png.size(), x.data(), x.size(), scale);
}

}  // namespace

TEST(TextureAtlas, LoadsNamedImagesFromRealPngBytes) {
    auto atlas = fromPng(ATLAS_XML);
    // The names come back in the order of the XML, not sorted.
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"Red", "Green", "Trimmed", "HalfFrame"}));
    Texture* green = atlas->getTexture("Green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->region().x, 32);
    EXPECT_EQ(green->width(), 32);
    // Pixel (40, 8) has x >= 32 and y < 32, so it lies in the green upper right quadrant.
    EXPECT_EQ(testimages::pixel(*atlas->image(), 40, 8), 0x00FF00FFu);  // the PNG decoded as RGBA
    EXPECT_EQ(atlas->getTexture("Missing"), nullptr);
}

TEST(TextureAtlas, LogicalSizeIsPixelsOverScaleAndTrimUsesTheFrame) {
    auto atlas = fromPng(ATLAS_XML, 2);
    const Texture* red = atlas->getTexture("Red");
    EXPECT_FLOAT_EQ(red->width(), 16);
    EXPECT_FLOAT_EQ(red->height(), 16);
    const Texture* trimmed = atlas->getTexture("Trimmed");
    EXPECT_FLOAT_EQ(trimmed->width(), 16);   // frameWidth 32 / 2
    EXPECT_FLOAT_EQ(trimmed->height(), 12);  // frameHeight 24 / 2
    // The trim is the frame offset with its sign turned, divided by the scale: frameX -6 gives 6 /
    // 2 = 3 and frameY -4 gives 4 / 2 = 2.
    EXPECT_FLOAT_EQ(trimmed->trimX(), 3);
    EXPECT_FLOAT_EQ(trimmed->trimY(), 2);
    // Frame attributes count only when all four are present.
    const Texture* half = atlas->getTexture("HalfFrame");
    // Without a full frame the size falls back to the region itself: 16 / 2 = 8, with no trim.
    EXPECT_FLOAT_EQ(half->width(), 8);
    EXPECT_FLOAT_EQ(half->trimX(), 0);
}

TEST(TextureAtlas, PivotIsSharedByEveryUserOfTheImage) {
    auto atlas = fromPng(ATLAS_XML);
    // Two lookups of one name have to reach the same Texture, so a pivot set through the first is
    // seen through the second.
    atlas->getTexture("Red")->setPivot(-16, 0);
    EXPECT_FLOAT_EQ(atlas->getTexture("Red")->pivotX, -16);
}

TEST(TextureAtlas, LoadsFromAtfBytes) {
    auto image = testimages::quadrants(64, 64, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF);
    const auto atf = encodeAtf(image->pixels().data(), 64, 64, AtfFormat::DXT5, 2);
    const auto xml = testimages::bytes(ATLAS_XML);
    auto atlas = TextureAtlas::fromAtfBytes("AtlasAtf", atf.data(), atf.size(), xml.data(), xml.size(), 2);
    EXPECT_EQ(atlas->image()->width(), 64);
    EXPECT_TRUE(atlas->image()->isCompressed());
    EXPECT_FALSE(atlas->image()->hasPixels()) << "the atlas keeps the ATF data, not a copy of its pixels";
    EXPECT_FLOAT_EQ(atlas->getTexture("Green")->width(), 16);
    // DXT works on blocks of 4 by 4 pixels. The quadrants meet at 32, a multiple of 4, so no block
    // mixes two colours and pure green comes back exactly. The pixel helper decodes a temporary
    // copy, as the image holds no pixels.
    EXPECT_EQ(testimages::pixel(*atlas->image(), 40, 8), 0x00FF00FFu);  // solid blocks survive DXT
}

TEST(TextureAtlas, FindsXmlWithAByteOrderMarkOrInUtf16) {
    // EF BB BF is the UTF-8 byte order mark, which has to be passed over before the XML is parsed.
    std::vector<std::uint8_t> xml = {0xEF, 0xBB, 0xBF};
    const auto body = testimages::bytes(ATLAS_XML);
    xml.insert(xml.end(), body.begin(), body.end());
    const auto png = atlasPng();
    auto atlas = TextureAtlas::fromImageBytes("Bom", png.data(), png.size(), xml.data(), xml.size(), 1);
    EXPECT_NE(atlas->getTexture("Red"), nullptr);

    // The elements are called a and b on purpose of no special name being needed: the region is
    // found by its attributes.
    const std::string ascii = R"(<a><b name="Red" x="0" y="0" width="4" height="4"/></a>)";
    // FF FE marks little-endian UTF-16, so each ASCII character follows as its own byte and then a
    // zero byte.
    std::vector<std::uint8_t> utf16 = {0xFF, 0xFE};
    for (char c : ascii) {
        utf16.push_back(static_cast<std::uint8_t>(c));
        utf16.push_back(0);
    }
    auto atlas16 =
        TextureAtlas::fromImageBytes("Utf16", png.data(), png.size(), utf16.data(), utf16.size(), 1);
    EXPECT_NE(atlas16->getTexture("Red"), nullptr);
}

namespace {
struct BadAtlas {
    const char* label;
    std::string xml;
    const char* message;
};
}  // namespace

class MalformedAtlas : public ::testing::TestWithParam<BadAtlas> {};

TEST_P(MalformedAtlas, IsRefusedWithAClearMessage) {
    const BadAtlas& c = GetParam();
    try {
        fromPng(c.xml);
        FAIL() << "accepted " << c.label;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        // The message must also name the atlas, so that a failed load can be traced to its source.
        EXPECT_NE(std::string(e.what()).find("AtlasTest"), std::string::npos) << e.what();
    }
}

// "outside" ends at 60 + 8 = 68, beyond the 64 pixel width. "huge" guards the bounds check against
// overflow: 2147483647 + 8 does not fit a 32-bit int, and a wrapped negative sum would look as if
// it were inside. "empty frame" gives all four frame attributes, so the frame counts and its zero
// width is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedAtlas,
    ::testing::Values(
        BadAtlas{"unclosed", "<TextureAtlas><SubTexture name=\"a\"", "does not parse"},
        BadAtlas{"empty", "", "is empty"},
        BadAtlas{"no name", "<r><s x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></r>", "no 'name'"},
        BadAtlas{"no width", "<r><s name=\"a\" x=\"0\" y=\"0\" height=\"1\"/></r>", "no 'width'"},
        BadAtlas{"not a number", "<r><s name=\"a\" x=\"1.5\" y=\"0\" width=\"1\" height=\"1\"/></r>",
                 "not a whole number"},
        BadAtlas{"outside", "<r><s name=\"a\" x=\"60\" y=\"0\" width=\"8\" height=\"1\"/></r>", "outside"},
        BadAtlas{"negative", "<r><s name=\"a\" x=\"0\" y=\"0\" width=\"-8\" height=\"1\"/></r>", "outside"},
        BadAtlas{"huge", "<r><s name=\"a\" x=\"2147483647\" y=\"0\" width=\"8\" height=\"1\"/></r>",
                 "outside"},
        BadAtlas{"twice",
                 "<r><s name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
                 "<s name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></r>",
                 "named twice"},
        BadAtlas{"empty frame",
                 "<r><s name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"0\" frameY=\"0\" "
                 "frameWidth=\"0\" frameHeight=\"4\"/></r>",
                 "empty frame"}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameterised test names, so "not a number" becomes
        // "not_a_number". The cast matters because isalnum is undefined for negative char values.
        std::string n = info.param.label;
        for (char& ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return n;
    });

TEST(TextureAtlas, RefusesImagesThatAreNotPowersOfTwoOrNotImages) {
    const auto xml = testimages::bytes(ATLAS_XML);
    // One bad side is enough: 48 is not a power of two, though 64 is.
    const auto npot = ImageDecoder::encodePng(*testimages::solid(48, 64, 0xFFFFFFFF));
    // The inner handler checks the message and then rethrows; without the rethrow EXPECT_THROW
    // would see no exception.
    EXPECT_THROW(
        {
            try {
                TextureAtlas::fromImageBytes("Npot", npot.data(), npot.size(), xml.data(), xml.size(), 1);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("powers of two"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    const auto junk = testimages::bytes("not an image at all");
    EXPECT_THROW(TextureAtlas::fromImageBytes("Junk", junk.data(), junk.size(), xml.data(), xml.size(), 1),
                 std::runtime_error);
    // The signature is right but the data stops shortly after it, so the failure has to come from
    // reading the rest.
    const auto truncated = std::vector<std::uint8_t>{'A', 'T', 'F', 5, 6};
    EXPECT_THROW(
        TextureAtlas::fromAtfBytes("Atf", truncated.data(), truncated.size(), xml.data(), xml.size(), 1),
        std::runtime_error);
    // The lengths run from an empty buffer to the bare three-byte signature.
    for (std::size_t n = 0; n <= 3; ++n) {  // tiny buffers are read without overrun
        EXPECT_THROW(TextureAtlas::fromAtfBytes("Tiny", truncated.data(), n, xml.data(), xml.size(), 1),
                     std::runtime_error);
        // The general decoder must cope with the same short input while it is still telling
        // formats apart.
        EXPECT_THROW(ImageDecoder::decode(truncated.data(), n), std::runtime_error);
    }
}

TEST(ImageDecoder, PicksAtfByItsSignatureAndChecksPixelCounts) {
    auto image = testimages::solid(4, 4, 0x102030FF);
    const auto atf = encodeAtf(image->pixels().data(), 4, 4, AtfFormat::DXT1, 1);
    EXPECT_EQ(ImageDecoder::decode(atf.data(), atf.size())->width(), 4);
    const auto png = ImageDecoder::encodePng(*image);
    // PNG is lossless, so the last pixel must match in all four channels.
    EXPECT_EQ(testimages::pixel(*ImageDecoder::decode(png.data(), png.size()), 3, 3), 0x102030FFu);
    // A 2 by 2 RGBA image needs 2 * 2 * 4 = 16 bytes, so 15 are refused. This is an
    // invalid_argument, not the runtime_error used for bad file data.
    EXPECT_THROW(TextureData(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}
