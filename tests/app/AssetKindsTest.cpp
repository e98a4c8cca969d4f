/*
 * Checks how asset kinds recognise, decode and complete their content. The first tests call the
 * text helpers and the base kind directly, where loading completes inside load(). The fixture
 * tests replace the static image decoder with one that queues its work, so the state between
 * load() and the decoder's answer can be checked. The decoder and the scale factor are static and
 * shared, so the fixture restores both after each test.
 */
#include <gtest/gtest.h>

#include "framework/assets/loader/assettypes/Asset.h"
#include "framework/assets/loader/assettypes/TextureAtlasAsset.h"
#include "framework/assets/loader/assettypes/TextureFontAsset.h"
#include "platform/texture/ImageDecoder.h"
#include "platform/texture/TextureAtlas.h"

// The using declaration brings in the base constructors, and the static forwarders let tests call
// helpers they could not otherwise reach from outside the class.
class AssetTestAccess : public Asset {
public:
    using Asset::Asset;
    static bool startsWith(const ByteList& bytes, char c) { return byteArrayStartsWith(bytes, c); }
    static ByteList xml(const ByteList& bytes) { return xmlText(bytes); }
};

namespace {

ByteList bytesOf(const std::string& s) {
    return ByteList(s.begin(), s.end());
}

TEST(AssetKindsTest, StartsWithSkipsByteOrderMarksAndBlanks) {
    struct Case {
        ByteList bytes;
        bool expected;
    };
    // The expected value answers whether '<' is the first byte left after skipping. In the UTF-32
    // row the mark 00 00 FE FF and three zero bytes are passed over before '<' is found. Input
    // that is empty, or runs out while skipping, gives false.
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
    // FF FE marks little-endian text, so each pair is low byte first: '<', 0 becomes '<'. The next
    // check has the pairs the other way round.
    EXPECT_EQ(AssetTestAccess::xml({0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0}), bytesOf("<a/>"));
    EXPECT_EQ(AssetTestAccess::xml({0xFE, 0xFF, 0, '<', 0, 'b', 0, '>'}), bytesOf("<b>"));
    EXPECT_EQ(AssetTestAccess::xml({0xEF, 0xBB, 0xBF, '<', 'c', '>'}), bytesOf("<c>"));
}

TEST(AssetKindsTest, BaseKindKeepsTheTextAndCompletesAtOnce) {
    Asset asset(AssetData{"Readme", {"readme.txt"}, "Default"}, {bytesOf("hello")});
    int calls = 0;
    asset.load([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_NE(asset.text(), nullptr);
    EXPECT_EQ(*asset.text(), "hello");
    asset.dispose();
    EXPECT_FALSE(asset.isLoaded());
}

// A 64 by 32 image as PNG, and an atlas XML naming two images in it.
ByteList png() {
    std::vector<std::uint8_t> px(64 * 32 * 4, 0xFF);
    return platform::ImageDecoder::encodePng(platform::TextureData(64, 32, px));
}
const char* ATLAS_XML =
    "<TextureAtlas><SubTexture name=\"A\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
    "<SubTexture name=\"B\" x=\"32\" y=\"0\" width=\"32\" height=\"16\"/></TextureAtlas>";

class DecodingKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Decoding reports later, when the test says so.
        Asset::imageDecoder = [this](ByteList bytes, Asset::DecodeDone done, Asset::DecodeFailed failed) {
            // The job owns the bytes and copies of both callbacks, since the decoder call has
            // returned by the time it runs. It is mutable because it moves the bytes out, so each
            // job is good for one run.
            pending.push_back([bytes = std::move(bytes), done, failed]() mutable {
                Asset::decodeImageAtOnce(std::move(bytes), done, failed);
            });
        };
        Asset::scaleFactor = 2;
    }
    void TearDown() override {
        Asset::imageDecoder = &Asset::decodeImageAtOnce;
        Asset::scaleFactor = 1;
    }
    void decodeAll() {
        // The queue is taken out before running, so a job that asks for another decode appends to
        // the emptied member and not to the vector being looped over. Such a job waits for the
        // next decodeAll().
        auto run = std::move(pending);
        pending.clear();
        for (auto& f : run)
            f();
    }
    std::vector<std::function<void()>> pending;
};

TEST_F(DecodingKindsTest, AtlasFindsItsXmlInEitherOrderAndCompletesAfterDecoding) {
    for (bool xmlFirst : {true, false}) {
        // The mark and line break before the XML mean its first raw byte is not '<', so the entry
        // is only found if both are skipped.
        std::vector<ByteList> entries = {png(), bytesOf(std::string("\xEF\xBB\xBF\r\n") + ATLAS_XML)};
        if (xmlFirst)
            std::swap(entries[0], entries[1]);
        TextureAtlasAsset asset(AssetData{"Atlas", {"a", "b"}, "TextureAtlas"}, entries);
        int calls = 0;
        asset.load([&] { ++calls; });
        // The decode is still queued here, so completing now would mean the atlas was reported
        // without its image.
        EXPECT_EQ(calls, 0);
        decodeAll();
        EXPECT_EQ(calls, 1);
        ASSERT_NE(asset.atlas(), nullptr);
        // Images made at scale 2 are half their pixel size.
        EXPECT_FLOAT_EQ(asset.atlas()->getTexture("B")->width(), 16);
        EXPECT_FLOAT_EQ(asset.atlas()->getTexture("B")->height(), 8);
    }
}

TEST_F(DecodingKindsTest, UndecodableImageNeverCompletesAndNamesTheEntry) {
    TextureFontAsset asset(AssetData{"Font", {"f.fnt", "f.png"}, "TextureFont"},
                           {bytesOf("<font/>"), bytesOf("not a picture")});
    int calls = 0;
    asset.load([&] { ++calls; });
    // Capture starts after load() because the failure is reported when the queued decode runs.
    testing::internal::CaptureStderr();
    decodeAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(asset.isLoaded());
    EXPECT_NE(log.find("f.png"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Font\""), std::string::npos) << log;
}

TEST_F(DecodingKindsTest, TwoEntryKindWithOneEntryIsRefused) {
    TextureAtlasAsset asset(AssetData{"Atlas", {"a"}, "TextureAtlas"}, {png()});
    // The refusal comes out of load() itself; the constructor accepts the short list.
    EXPECT_THROW(asset.load([] {}), std::runtime_error);
}

}  // namespace
