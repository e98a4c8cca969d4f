/*
 * Takes the asset kinds from raw entry bytes to a finished text, atlas or font. Decoding and
 * uploading go through static hooks of Asset, and the fixture replaces the decoder with a queue,
 * so a test can look at an asset before and after its image is decoded. The hooks and the scale
 * are global and have to be put back, or later tests would run with them. ATF atlases bypass that
 * queue and are complete when load returns.
 */
#include <gtest/gtest.h>

#include "framework/assets/loader/assettypes/Asset.h"
#include "framework/assets/loader/assettypes/AtfTextureAtlasAsset.h"
#include "framework/assets/loader/assettypes/TextureAtlasAsset.h"
#include "framework/assets/loader/assettypes/TextureFontAsset.h"
#include "platform/atf/AtfCodec.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/ImageDecoder.h"
#include "platform/texture/TextureAtlas.h"

// Makes two helpers that Asset offers to its subclasses callable from the tests; no object of this
// class is created.
class AssetTestAccess : public Asset {
public:
    using Asset::Asset;
    static bool startsWith(const ByteList& bytes, char c) { return byteArrayStartsWith(bytes, c); }
    static ByteList xml(const ByteList& bytes) { return xmlText(bytes); }
};

namespace {

// Copies byte for byte and adds no closing zero, so the entry is exactly as long as the text.
ByteList bytesOf(const std::string& s) {
    return ByteList(s.begin(), s.end());
}

TEST(AssetKindsTest, StartsWithSkipsByteOrderMarksAndBlanks) {
    struct Case {
        ByteList bytes;
        bool expected;
    };
    // Covers the byte order marks of UTF-8, of UTF-16 in both orders and of big-endian UTF-32.
    // Zero bytes count as blanks, which is how the character is found in wide text: in FE FF 00
    // '<' the mark and the 00 are skipped. Empty input, a cut-off mark and blanks alone run to the
    // end and give false.
    const Case cases[] = {
        {bytesOf("<atlas/>"), true},
        {bytesOf("ATF..."), false},
        {{0xEF, 0xBB, 0xBF, '<'}, true},
        {{0xFE, 0xFF, 0, '<'}, true},
        {{0xFF, 0xFE, '<', 0}, true},
        {{0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, '<'}, true},
        {{'\r', '\n', ' ', 0, '<'}, true},
        {{}, false},
        {{'<'}, true},
        {{0xEF, 0xBB}, false},
        {{0xEF, 0xBB, 0xBF}, false},
        {{' ', ' ', ' '}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(AssetTestAccess::startsWith(cases[i].bytes, '<'), cases[i].expected) << "case " << i;
    }
}

TEST(AssetKindsTest, XmlTextDecodesUtf16WithAByteOrderMark) {
    // The mark FF FE means low byte first, so '<' 0 is one character; FE FF in the next check is
    // the reverse. Either way the result has one byte per character here and no mark.
    EXPECT_EQ(AssetTestAccess::xml({0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0}), bytesOf("<a/>"));
    EXPECT_EQ(AssetTestAccess::xml({0xFE, 0xFF, 0, '<', 0, 'b', 0, '>'}), bytesOf("<b>"));
    EXPECT_EQ(AssetTestAccess::xml({0xEF, 0xBB, 0xBF, '<', 'c', '>'}), bytesOf("<c>"));
}

TEST(AssetKindsTest, BaseKindKeepsTheTextAndCompletesAtOnce) {
    Asset asset(AssetData{"Readme", {"readme.txt"}, "Default"}, {bytesOf("hello")});
    int calls = 0;
    asset.load([&] { ++calls; });
    // Plain text needs no decoding, so the callback has already run when load returns.
    EXPECT_EQ(calls, 1);
    ASSERT_NE(asset.text(), nullptr);
    EXPECT_EQ(*asset.text(), "hello");
    asset.dispose();
    EXPECT_FALSE(asset.isLoaded());
}

// A 64 by 32 image as PNG, and an atlas XML naming two images in it.
ByteList png() {
    // Four bytes per pixel, 64 * 32 * 4 = 8192 in all, each at its maximum: opaque white.
    std::vector<std::uint8_t> px(64 * 32 * 4, 0xFF);
    return platform::ImageDecoder::encodePng(platform::TextureData(64, 32, px));
}
// The regions lie side by side and fit the image exactly in width: A covers x 0 to 32 and B 32 to
// 64.
const char* ATLAS_XML =
    "<TextureAtlas><SubTexture name=\"A\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
    "<SubTexture name=\"B\" x=\"32\" y=\"0\" width=\"32\" height=\"16\"/></TextureAtlas>";

// Puts decoding under the test's control: load only queues the work, and decodeAll carries it out
// as a later frame would.
class DecodingKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Decoding reports later, when the test says so.
        Asset::imageDecoder = [this](Asset::ImageDecode decode, Asset::DecodeDone done,
                                     Asset::DecodeFailed failed) {
            // The image data and both callbacks move into the queued closure, so they are still
            // there after load has returned.
            pending.push_back([decode = std::move(decode), done, failed]() {
                Asset::decodeImageAtOnce(decode, done, failed);
            });
        };
        // Any scale other than 1 shows whether a kind applies it: atlas sizes are halved, font
        // sizes are not.
        Asset::scaleFactor = 2;
    }
    void TearDown() override {
        // The installed hook holds a pointer to this fixture, which is destroyed after the test,
        // so it must not stay in place.
        Asset::imageDecoder = &Asset::decodeImageAtOnce;
        Asset::scaleFactor = 1;
    }
    void decodeAll() {
        // The queue is moved out first, because a finished decode may queue another one, and
        // growing the vector while looping over it would invalidate the loop. The clear gives the
        // moved-from vector a defined empty state.
        auto run = std::move(pending);
        pending.clear();
        for (auto& f : run)
            f();
    }
    std::vector<std::function<void()>> pending;
};

TEST_F(DecodingKindsTest, AtlasFindsItsXmlInEitherOrderAndCompletesAfterDecoding) {
    for (bool xmlFirst : {true, false}) {
        // The XML begins with a byte order mark and a line break, so telling it from the image
        // must look past both.
        std::vector<ByteList> entries = {png(), bytesOf(std::string("\xEF\xBB\xBF\r\n") + ATLAS_XML)};
        if (xmlFirst)
            std::swap(entries[0], entries[1]);
        TextureAtlasAsset asset(AssetData{"Atlas", {"a", "b"}, "TextureAtlas"}, entries);
        int calls = 0;
        asset.load([&] { ++calls; });
        // The decode is still queued, so the asset must not report completion yet.
        EXPECT_EQ(calls, 0);
        decodeAll();
        EXPECT_EQ(calls, 1);
        ASSERT_NE(asset.atlas(), nullptr);
        // Images made at scale 2 are half their pixel size.
        EXPECT_FLOAT_EQ(asset.atlas()->getTexture("B")->width(), 16);
        // B is 32 by 16 pixels, which gives 16 by 8 at scale 2.
        EXPECT_FLOAT_EQ(asset.atlas()->getTexture("B")->height(), 8);
    }
}

TEST_F(DecodingKindsTest, UndecodableImageNeverCompletesAndNamesTheEntry) {
    TextureFontAsset asset(AssetData{"Font", {"f.fnt", "f.png"}, "TextureFont"},
                           {bytesOf("<font/>"), bytesOf("not a picture")});
    int calls = 0;
    asset.load([&] { ++calls; });
    // The capture starts after load because the broken image is only noticed when the queued
    // decode runs.
    testing::internal::CaptureStderr();
    decodeAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(asset.isLoaded());
    EXPECT_NE(log.find("f.png"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Font\""), std::string::npos) << log;
}

// The smallest font the test needs: a line height of 20 and one character with id 65, the letter
// A.
const char* FONT_XML =
    "<font><common lineHeight=\"20\"/><chars>"
    "<char id=\"65\" x=\"0\" y=\"0\" width=\"16\" height=\"20\" xoffset=\"0\" yoffset=\"0\" "
    "xadvance=\"18\"/></chars></font>";

TEST_F(DecodingKindsTest, FontKeepsItsPixelSizeAndCompletesAfterDecoding) {
    TextureFontAsset asset(AssetData{"Font", {"f.fnt", "f.png"}, "TextureFont"}, {bytesOf(FONT_XML), png()});
    int calls = 0;
    asset.load([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    decodeAll();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(asset.font(), nullptr);
    // Unlike atlases, fonts are not made at Asset::scaleFactor.
    EXPECT_FLOAT_EQ(asset.font()->lineHeight(), 20);
    EXPECT_FLOAT_EQ(asset.font()->scale(), 1);
}

TEST_F(DecodingKindsTest, AtfAtlasCompletesBeforeLoadReturns) {
    const std::vector<std::uint8_t> rgba(64 * 32 * 4, 0x80);
    const ByteList atf = platform::encodeAtf(rgba.data(), 64, 32, platform::AtfFormat::DXT5);
    AtfTextureAtlasAsset asset(AssetData{"Atlas", {"a.atf", "a.xml"}, "TextureAtlasATF"},
                               {atf, bytesOf(ATLAS_XML)});
    int calls = 0;
    asset.load([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The queue stayed empty, so the ATF image did not go through the decoder hook.
    EXPECT_TRUE(pending.empty());
    ASSERT_NE(asset.atlas(), nullptr);
    // A is 32 pixels wide, so 16 at the fixture's scale of 2.
    EXPECT_FLOAT_EQ(asset.atlas()->getTexture("A")->width(), 16);
    // What the atlas keeps is the ATF file, not a copy of its pixels.
    EXPECT_TRUE(asset.atlas()->image()->isCompressed());
    EXPECT_FALSE(asset.atlas()->image()->hasPixels());
}

// For a renderer that takes its copy at once: the pixels are decoded while the atlas loads and handed
// to the upload, prepared ahead or not.
TEST_F(DecodingKindsTest, AtfAtlasIsDecodedForAnUploadAtOnceWhereTheRendererWantsIt) {
    const std::vector<std::uint8_t> rgba(64 * 32 * 4, 0x80);
    const ByteList atf = platform::encodeAtf(rgba.data(), 64, 32, platform::AtfFormat::DXT5);
    Asset::decodeTexturesWhileLoading = true;
    int uploads = 0;
    Asset::textureUploader = [&uploads](platform::TextureData& image) {
        // The pixels must be there when the uploader is called; it then releases them, as a
        // renderer with its own copy would.
        EXPECT_TRUE(image.hasPixels());
        ++uploads;
        image.releasePixels();
    };
    // The first round lets load do all the work; the second hands over a result prepared before
    // the asset exists.
    for (bool ahead : {false, true}) {
        std::vector<ByteList> entries = {atf, bytesOf(ATLAS_XML)};
        const AssetData data{"Atlas", {"a.atf", "a.xml"}, "TextureAtlasATF"};
        std::any prepared;
        if (ahead) {
            prepared = AtfTextureAtlasAsset::prepare(data, entries);
        }
        AtfTextureAtlasAsset asset(data, entries);
        // In the first round this is an empty std::any, which must lead to the same outcome as not
        // preparing at all.
        asset.setPrepared(prepared, nullptr);
        asset.load([] {});
        ASSERT_NE(asset.atlas(), nullptr);
        // The uploader has released the pixels, yet they can still be had from the image. Index 3
        // is the alpha byte of the first pixel.
        EXPECT_EQ(asset.atlas()->image()->decodePixels()[3], 0x80);
    }
    // One upload per round; preparing ahead must not cause an extra one.
    EXPECT_EQ(uploads, 2);
    // TearDown does not cover these two settings, and the uploader refers to a local variable of
    // this test.
    Asset::decodeTexturesWhileLoading = false;
    Asset::textureUploader = nullptr;
}

// Data that the atlas or font refuses, found only once the image has been decoded in a later frame:
// the decoder's report must not throw out of the frame loop; the asset logs and never completes.
TEST_F(DecodingKindsTest, XmlRefusedAfterDecodingIsLoggedAndNeverCompletes) {
    struct Case {
        const char* type;
        const char* xml;
    };
    // The first text breaks off inside an element, so it is not well-formed; the second is
    // well-formed XML but holds no usable font.
    const Case cases[] = {{"TextureAtlas", "<TextureAtlas><SubTexture name=\"A\" x=\"0\""},
                          {"TextureFont", "<font><chars/></font>"}};
    for (const Case& c : cases) {
        std::unique_ptr<Asset> asset;
        const AssetData data{"Broken", {"b.xml", "b.png"}, c.type};
        // Wrapped in a string so that the text is compared and not the two pointers.
        if (std::string(c.type) == "TextureAtlas") {
            asset = std::make_unique<TextureAtlasAsset>(data, std::vector<ByteList>{bytesOf(c.xml), png()});
        } else {
            asset = std::make_unique<TextureFontAsset>(data, std::vector<ByteList>{bytesOf(c.xml), png()});
        }
        int calls = 0;
        // Nothing is thrown here: the XML is first examined when the decoded image arrives.
        asset->load([&] { ++calls; });
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(decodeAll()) << c.type;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls, 0) << c.type;
        EXPECT_NE(log.find("Asset loading stopped at asset \"Broken\""), std::string::npos) << log;
    }
}

TEST_F(DecodingKindsTest, TwoEntryKindWithOneEntryIsRefused) {
    TextureAtlasAsset asset(AssetData{"Atlas", {"a"}, "TextureAtlas"}, {png()});
    // The kind needs an image and an XML. The constructor takes the short list, and load refuses
    // it at once, before anything is decoded.
    EXPECT_THROW(asset.load([] {}), std::runtime_error);
}

}  // namespace
