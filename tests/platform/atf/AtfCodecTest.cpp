#include "platform/atf/AtfCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

using platform::AtfFormat;
using platform::AtfImage;
using platform::decodeAtf;
using platform::encodeAtf;
using platform::readAtfInfo;

namespace {

// Colours along one line through RGB space, as smooth art is within a 4x4 block, with a separate
// alpha ramp; both wrap round every few dozen pixels so that large images hold many different blocks.
std::vector<std::uint8_t> gradient(int w, int h, bool withAlpha) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            const int t = ((x + y) * 12) % 240;
            p[0] = static_cast<std::uint8_t>(10 + t);
            p[1] = static_cast<std::uint8_t>(200 - t / 2);
            p[2] = static_cast<std::uint8_t>(60 + t / 3);
            p[3] = withAlpha ? static_cast<std::uint8_t>(((3 * x + y) * 10) % 256) : 255;
        }
    }
    return px;
}

std::vector<std::uint8_t> flat(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) {
        px.insert(px.end(), {r, g, b, a});
    }
    return px;
}

AtfImage roundTrip(const std::vector<std::uint8_t>& px, int w, int h, AtfFormat format, int mips = 1) {
    const auto file = encodeAtf(px.data(), w, h, format, mips);
    return decodeAtf(file.data(), file.size());
}

// A file of one 4x4 level whose single block is given.
std::vector<std::uint8_t> oneBlockFile(AtfFormat format, const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> file = {'A', 'T', 'F', static_cast<std::uint8_t>(format),      2, 2, 1,
                                      0,   0,   0,   static_cast<std::uint8_t>(block.size())};
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

std::string errorOf(const std::vector<std::uint8_t>& bytes) {
    // An exactly sized heap copy, so that a read past the end shows up under the address sanitizer.
    auto* copy = new std::uint8_t[bytes.empty() ? 1 : bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    std::string message;
    try {
        decodeAtf(copy, bytes.size());
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    delete[] copy;
    return message;
}

}  // namespace

struct RoundTripCase {
    AtfFormat format;
    int width;
    int height;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << (c.format == AtfFormat::DXT1 ? "DXT1 " : "DXT5 ") << c.width << "x" << c.height;
}

class AtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(AtfRoundTrip, DecodesCloseToTheSourceWithAlphaAsTheFormatKeepsIt) {
    const auto c = GetParam();
    const bool dxt5 = c.format == AtfFormat::DXT5;
    const auto px = gradient(c.width, c.height, dxt5);
    const AtfImage img = roundTrip(px, c.width, c.height, c.format);
    ASSERT_EQ(img.width, c.width);
    ASSERT_EQ(img.height, c.height);
    ASSERT_EQ(img.rgba.size(), px.size());
    long total = 0;
    int worst = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        const int d = std::abs(int{img.rgba[i]} - int{px[i]});
        total += d;
        worst = std::max(worst, d);
        if (i % 4 == 3 && !dxt5) {
            ASSERT_EQ(img.rgba[i], 255) << "DXT1 from an opaque image stays opaque";
        }
    }
    EXPECT_LE(worst, 48);
    EXPECT_LE(static_cast<double>(total) / static_cast<double>(px.size()), 6.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AtfRoundTrip,
    ::testing::Values(RoundTripCase{AtfFormat::DXT1, 1, 1}, RoundTripCase{AtfFormat::DXT1, 2, 8},
                      RoundTripCase{AtfFormat::DXT1, 64, 32}, RoundTripCase{AtfFormat::DXT1, 16, 128},
                      RoundTripCase{AtfFormat::DXT5, 1, 1}, RoundTripCase{AtfFormat::DXT5, 4, 2},
                      RoundTripCase{AtfFormat::DXT5, 32, 64}, RoundTripCase{AtfFormat::DXT5, 256, 8}));

TEST(AtfCodec, FlatColoursComeBackExactly) {
    struct Colour {
        std::uint8_t r, g, b, a;
    };
    // Colours that RGB565 holds exactly, with assorted alphas for DXT5.
    const Colour colours[] = {{0, 0, 0, 255},   {255, 255, 255, 0},  {255, 0, 0, 128}, {0, 255, 0, 37},
                              {0, 0, 255, 255}, {132, 130, 66, 200}, {16, 32, 49, 1}};
    for (AtfFormat format : {AtfFormat::DXT1, AtfFormat::DXT5}) {
        for (const Colour& c : colours) {
            const auto px = flat(8, 8, c.r, c.g, c.b, c.a);
            const AtfImage img = roundTrip(px, 8, 8, format);
            const std::uint8_t alpha = format == AtfFormat::DXT5 ? c.a : 255;
            for (int i = 0; i < 64; ++i) {
                ASSERT_EQ(img.rgba[i * 4 + 0], c.r);
                ASSERT_EQ(img.rgba[i * 4 + 1], c.g);
                ASSERT_EQ(img.rgba[i * 4 + 2], c.b);
                ASSERT_EQ(img.rgba[i * 4 + 3], alpha);
            }
        }
    }
}

TEST(AtfCodec, Dxt1OneBitAlphaModeGivesMeanAndTransparentBlack) {
    // c0 = pure blue (0x001F) <= c1 = pure red (0xF800): three colours and transparent black.
    // Indices per pixel cycle 0, 1, 2, 3.
    const auto file = oneBlockFile(AtfFormat::DXT1, {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4});
    const AtfImage img = decodeAtf(file.data(), file.size());
    const std::uint8_t expected[4][4] = {
        {0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(img.rgba[i * 4 + k], expected[i % 4][k]) << "pixel " << i << " channel " << k;
        }
    }
}

TEST(AtfCodec, Dxt1FourColourModeInterpolatesThirds) {
    // c0 = red > c1 = blue: opaque red, blue, 2/3 red + 1/3 blue, 1/3 red + 2/3 blue.
    const auto file = oneBlockFile(AtfFormat::DXT1, {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4});
    const AtfImage img = decodeAtf(file.data(), file.size());
    const std::uint8_t expected[4][4] = {
        {255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(img.rgba[i * 4 + k], expected[i % 4][k]) << "pixel " << i << " channel " << k;
        }
    }
}

TEST(AtfCodec, Dxt5AlphaBlockModes) {
    struct Case {
        std::uint8_t a0, a1;
        int expected[8];
    };
    const Case cases[] = {
        // a0 > a1: six interpolated values between them.
        {210, 70, {210, 70, 190, 170, 150, 130, 110, 90}},
        // a0 <= a1: four interpolated values, then 0 and 255.
        {50, 100, {50, 100, 60, 70, 80, 90, 0, 255}},
    };
    for (const Case& c : cases) {
        // Pixel i takes alpha index i % 8: the 48 index bits 0,1,2,...,7 twice.
        std::uint64_t bits = 0;
        for (int i = 0; i < 16; ++i) {
            bits |= static_cast<std::uint64_t>(i % 8) << (3 * i);
        }
        std::vector<std::uint8_t> block = {c.a0, c.a1};
        for (int i = 0; i < 6; ++i) {
            block.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        // Colour block: white, equal end points (DXT5 still reads it as four opaque colours).
        block.insert(block.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        const auto file = oneBlockFile(AtfFormat::DXT5, block);
        const AtfImage img = decodeAtf(file.data(), file.size());
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(img.rgba[i * 4 + 3], c.expected[i % 8]) << "a0 " << int{c.a0} << " pixel " << i;
            EXPECT_EQ(img.rgba[i * 4 + 0], 255);
        }
    }
}

TEST(AtfCodec, MipChainIsWrittenAndTheTopLevelDecoded) {
    const auto px = flat(16, 4, 255, 0, 0, 255);
    const auto file = encodeAtf(px.data(), 16, 4, AtfFormat::DXT5, 5);
    const auto info = readAtfInfo(file.data(), file.size());
    EXPECT_EQ(info.format, AtfFormat::DXT5);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 4);
    EXPECT_EQ(info.mipLevels, 5);
    // Levels 16x4, 8x2, 4x1, 2x1, 1x1: 4 + 2 + 1 + 1 + 1 blocks of 16 bytes, each with a length.
    EXPECT_EQ(file.size(), 7u + 5 * 4 + 9 * 16);
    const AtfImage img = decodeAtf(file.data(), file.size());
    EXPECT_EQ(img.width, 16);
    EXPECT_EQ(img.height, 4);
    EXPECT_EQ(img.rgba[0], 255);
}

TEST(AtfCodec, EncodingIsDeterministicAndHeaderMatchesTheLayout) {
    const auto px = gradient(32, 16, true);
    const auto a = encodeAtf(px.data(), 32, 16, AtfFormat::DXT5);
    const auto b = encodeAtf(px.data(), 32, 16, AtfFormat::DXT5);
    EXPECT_EQ(a, b);
    ASSERT_GE(a.size(), 11u);
    EXPECT_EQ(std::vector<std::uint8_t>(a.begin(), a.begin() + 11),
              (std::vector<std::uint8_t>{'A', 'T', 'F', 5, 5, 4, 1, 0, 0, 0x02, 0x00}));  // 32 blocks * 16
    EXPECT_EQ(a.size(), 11u + 512);
}

struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class AtfMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(AtfMalformed, IsRefusedSayingWhatIsWrong) {
    const auto& c = GetParam();
    EXPECT_EQ(errorOf(c.bytes), std::string("ATF: ") + c.message);
}

namespace {
std::vector<std::uint8_t> header(std::uint8_t format, std::uint8_t lw, std::uint8_t lh, std::uint8_t mips) {
    return {'A', 'T', 'F', format, lw, lh, mips};
}
std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<std::uint8_t> EIGHT_ZEROS(8, 0);
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Inputs, AtfMalformed,
    ::testing::Values(
        MalformedCase{"Empty", {}, "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"TwoBytes", {'A', 'T'}, "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"WrongSignature",
                      {'A', 'T', 'G', 1, 2, 2, 1},
                      "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"PngBytes",
                      {0x89, 'P', 'N', 'G', 13, 10, 26, 10},
                      "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"TruncatedHeader", {'A', 'T', 'F', 1, 2}, "truncated header (5 of 7 bytes)"},
        MalformedCase{"RgbaFormat", header(0, 2, 2, 1),
                      "unsupported format 0 (only DXT1 = 1 and DXT5 = 5 are read)"},
        MalformedCase{"Dxt3Format", header(3, 2, 2, 1),
                      "unsupported format 3 (only DXT1 = 1 and DXT5 = 5 are read)"},
        MalformedCase{"WidthTooLarge", header(1, 13, 2, 1),
                      "sides out of range (log2 width 13, log2 height 2; at most 12)"},
        MalformedCase{"HeightFarTooLarge", header(5, 0, 200, 1),
                      "sides out of range (log2 width 0, log2 height 200; at most 12)"},
        MalformedCase{"NoMipLevels", header(1, 2, 2, 0), "bad mip level count 0 (1 to 3 for these sides)"},
        MalformedCase{"TooManyMipLevels", header(1, 2, 2, 4),
                      "bad mip level count 4 (1 to 3 for these sides)"},
        MalformedCase{"MissingLength", header(1, 2, 2, 1), "truncated data (mip level 0 has no length)"},
        MalformedCase{"PartialLength", concat(header(1, 2, 2, 1), {0, 0}),
                      "truncated data (mip level 0 has no length)"},
        MalformedCase{"LengthPastTheEnd", concat(header(1, 2, 2, 1), {0, 0, 0, 8, 1, 2, 3}),
                      "mip level 0 length 8 runs past the end of the data (3 bytes left)"},
        MalformedCase{"HugeLength", concat(header(1, 2, 2, 1), {0xFF, 0xFF, 0xFF, 0xFF}),
                      "mip level 0 length 4294967295 runs past the end of the data (0 bytes left)"},
        MalformedCase{"WrongLevelLength", concat(concat(header(1, 2, 2, 1), {0, 0, 0, 4}), {1, 2, 3, 4}),
                      "mip level 0 length 4 (expected 8)"},
        MalformedCase{"MissingSecondLevel", concat(concat(header(1, 2, 2, 2), {0, 0, 0, 8}), EIGHT_ZEROS),
                      "truncated data (mip level 1 has no length)"},
        MalformedCase{"TrailingBytes",
                      concat(concat(header(1, 2, 2, 1), {0, 0, 0, 8}), concat(EIGHT_ZEROS, {9, 9})),
                      "2 trailing bytes after the last mip level"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(AtfCodec, EveryTruncationOfAValidFileIsRefused) {
    const auto px = gradient(8, 8, true);
    const auto file = encodeAtf(px.data(), 8, 8, AtfFormat::DXT5, 4);
    for (std::size_t n = 0; n < file.size(); ++n) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(errorOf(cut).empty()) << "prefix of " << n << " bytes";
    }
    EXPECT_TRUE(errorOf(file).empty());
}

TEST(AtfCodec, EncoderRefusesBadArguments) {
    const auto px = flat(16, 16, 1, 2, 3, 4);
    EXPECT_THROW(encodeAtf(px.data(), 12, 16, AtfFormat::DXT1), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 0, AtfFormat::DXT1), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), -4, 16, AtfFormat::DXT5), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 8192, 1, AtfFormat::DXT5), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 16, AtfFormat::DXT1, 0), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 16, AtfFormat::DXT1, 6), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 16, static_cast<AtfFormat>(3)), std::invalid_argument);
    EXPECT_THROW(encodeAtf(nullptr, 16, 16, AtfFormat::DXT1), std::invalid_argument);
    EXPECT_NO_THROW(encodeAtf(px.data(), 16, 16, AtfFormat::DXT1, 5));
}
