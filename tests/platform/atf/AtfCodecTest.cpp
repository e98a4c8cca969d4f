/*
 * Tests the ATF texture codec by round trips through the encoder and by decoding files put
 * together byte by byte, so that an error shared by encoder and decoder cannot hide. Pixel makers
 * feed encodeAtf, while the block, level and container builders make files without it. Refusals go
 * through errorOf, which turns a decoder exception into its text for exact comparison. The
 * parameterised suites hold accepted layouts, refused formats, empty records and malformed inputs;
 * the closing tests cut and alter valid files and give the encoder bad arguments.
 */
#include "platform/atf/AtfCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <tuple>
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
    // Widening w first makes the whole product std::size_t instead of int. Pixels are four bytes
    // each, row after row without padding.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // t moves in steps of 12 from 0 to 228 and repeats every 20 pixels along a row. Red
            // thus stays within 10 to 238, green within 86 to 200 and blue within 60 to 136, so
            // none of the colour casts wraps.
            const int t = ((x + y) * 12) % 240;
            p[0] = static_cast<std::uint8_t>(10 + t);
            p[1] = static_cast<std::uint8_t>(200 - t / 2);
            p[2] = static_cast<std::uint8_t>(60 + t / 3);
            // Alpha rises by 30 per pixel and 10 per row, then wraps: x = 9, y = 0 gives 270 % 256
            // = 14. Its slope differs from that of the colours, so an alpha derived from colour
            // would not pass.
            p[3] = withAlpha ? static_cast<std::uint8_t>(((3 * x + y) * 10) % 256) : 255;
        }
    }
    return px;
}

// Repeats one colour w * h times; the count is an int, which suits the small images used here.
std::vector<std::uint8_t> flat(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) {
        px.insert(px.end(), {r, g, b, a});
    }
    return px;
}

// Encodes and decodes with nothing in between, so a difference from px is the codec's own loss.
// Extra mip levels lengthen the file, but the image that comes back is the top one. Exceptions
// from either call reach the test.
AtfImage roundTrip(const std::vector<std::uint8_t>& px, int w, int h, AtfFormat format, int mips = 1) {
    const auto file = encodeAtf(px.data(), w, h, format, mips);
    return decodeAtf(file.data(), file.size());
}

using Bytes = std::vector<std::uint8_t>;

// One mip level's records as the container holds them.
struct Level {
    // The field order is the order of the records in the file, and the tests fill a Level by
    // position: Level{block, {}, {}, {}} holds DXT data alone.
    Bytes dxt;
    Bytes pvrtc;
    Bytes etc1;
    Bytes etc2;  // written from container version 3 on
};

// Writes the most significant byte first: 512 in three bytes becomes 00 02 00. Bits above the
// given width are dropped by the cast, so the value has to fit.
void putBigEndian(Bytes& out, std::size_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The first argument is taken by value, which leaves the caller's vector unchanged and lets calls
// nest with brace lists as arguments.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Wraps the bytes after the length field into a file of that container version.
Bytes wrap(int version, const Bytes& body) {
    // The stated length counts only the body. With the four header fields at the start of the
    // body, the whole header takes 3 + 3 + 4 = 10 bytes in version 0 and 3 + 5 + 4 + 4 = 16 in the
    // later ones. The version is not checked, which lets a test build a file of version 4.
    Bytes out = {'A', 'T', 'F'};
    if (version == 0) {
        putBigEndian(out, body.size(), 3);
    } else {
        // Puts the mark 0xFF at byte 6 and the version at byte 7. In version 0 byte 6 is the
        // format byte, so the mark tells the two layouts apart.
        out.insert(out.end(), {0, 0, 0, 0xFF, static_cast<std::uint8_t>(version)});
        putBigEndian(out, body.size(), 4);
    }
    return concat(out, body);
}

// The records of the levels in the layout of that version.
Bytes records(int version, const std::vector<Level>& levels) {
    Bytes out;
    const int lengthBytes = version == 0 ? 3 : 4;
    for (const Level& level : levels) {
        std::vector<const Bytes*> kept = {&level.dxt, &level.pvrtc, &level.etc1};
        // Below version 3 the ETC2 bytes of a Level are left out, so the same levels can serve
        // each layout. A Level without data takes 3 * 3 = 9 bytes in version 0, 3 * 4 = 12 in
        // versions 1 and 2, and 4 * 4 = 16 in version 3.
        if (version >= 3) {
            kept.push_back(&level.etc2);
        }
        for (const Bytes* record : kept) {
            putBigEndian(out, record->size(), lengthBytes);
            out.insert(out.end(), record->begin(), record->end());
        }
    }
    return out;
}

// A whole file in the standard layout, made here without the encoder.
Bytes container(int version, std::uint8_t formatByte, std::uint8_t log2w, std::uint8_t log2h,
                const std::vector<Level>& levels) {
    // The level count is taken from the vector, so it agrees with the records written. Nothing
    // here checks that the DXT data fits the sides: the caller supplies 8 bytes per DXT1 block or
    // 16 per DXT5 block, unless a mismatch is what it tests.
    return wrap(version, concat({formatByte, log2w, log2h, static_cast<std::uint8_t>(levels.size())},
                                records(version, levels)));
}

// A file of one 4x4 level whose single block is given.
Bytes oneBlockFile(AtfFormat format, const Bytes& block) {
    // The sides are stored as log2, so 2 and 2 mean 4x4 pixels, which is exactly one block. The
    // block must have 8 bytes for DXT1 and 16 for DXT5.
    return container(3, static_cast<std::uint8_t>(format), 2, 2, {Level{block, {}, {}, {}}});
}

// Returns the text of the refusal, or an empty string when the file decodes. Only
// std::runtime_error is caught: another exception type leaves the function and fails the calling
// test, so the type is checked along with the message.
std::string errorOf(const std::vector<std::uint8_t>& bytes) {
    // An exactly sized heap copy, so that a read past the end shows up under the address sanitizer.
    auto* copy = new std::uint8_t[bytes.empty() ? 1 : bytes.size()];
    // For empty input one byte is allocated but a size of 0 is still passed on, so the decoder
    // gets a non-null pointer with nothing to read behind it.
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

// GoogleTest finds PrintTo through argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing case would be shown as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << (c.format == AtfFormat::DXT1 ? "DXT1 " : "DXT5 ") << c.width << "x" << c.height;
}

class AtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(AtfRoundTrip, DecodesCloseToTheSourceWithAlphaAsTheFormatKeepsIt) {
    const auto c = GetParam();
    const bool dxt5 = c.format == AtfFormat::DXT5;
    // Only the DXT5 source has varying alpha. The DXT1 source is opaque throughout, which is why
    // its alpha can be compared exactly below.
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
    // Compression is lossy: end points keep 5 or 6 bits per channel and a block has few colours to
    // choose from. The first limit catches a single bad byte, the second a general drift that
    // stays under 48 everywhere. For DXT1 the alpha bytes add no error but still count in the
    // mean.
    EXPECT_LE(worst, 48);
    EXPECT_LE(static_cast<double>(total) / static_cast<double>(px.size()), 6.0);
}

// Sides below 4 still need whole blocks: 1x1 and 4x2 take one, 2x8 takes two. The oblong sizes
// would show up a swap of width and height.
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
    // The colours survive because each channel is a widened 5 or 6 bit value: red 132 is 16 * 8 +
    // 16 / 4, green 130 is 32 * 4 + 32 / 16, blue 66 is 8 * 8 + 8 / 4.
    for (AtfFormat format : {AtfFormat::DXT1, AtfFormat::DXT5}) {
        for (const Colour& c : colours) {
            const auto px = flat(8, 8, c.r, c.g, c.b, c.a);
            const AtfImage img = roundTrip(px, 8, 8, format);
            // DXT1 must come back opaque even where the source alpha is 0 or 37. Equal end points
            // select the three-colour mode, in which index 3 is transparent, so an encoder that
            // chose that index for a flat block would fail here.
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
    // Each index byte covers one row: 0xE4 is 11 10 01 00 in binary and is read from the low bits,
    // so the column alone picks the colour. The mean (0 + 255) / 2 is expected cut down to 127.
    const std::uint8_t expected[4][4] = {
        {0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(img.rgba[i * 4 + k], expected[i % 4][k]) << "pixel " << i << " channel " << k;
        }
    }
}

// Uses the same index bytes as the test before with the end points swapped. They are stored low
// byte first, and 0xF800 > 0x001F is what selects the four-colour mode.
TEST(AtfCodec, Dxt1FourColourModeInterpolatesThirds) {
    // c0 = red > c1 = blue: opaque red, blue, 2/3 red + 1/3 blue, 1/3 red + 2/3 blue.
    const auto file = oneBlockFile(AtfFormat::DXT1, {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4});
    const AtfImage img = decodeAtf(file.data(), file.size());
    // The thirds come out whole, 2 * 255 / 3 = 170 and 255 / 3 = 85, so the result does not depend
    // on rounding.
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
    // The end points are chosen to divide evenly. In the first case the step is (210 - 70) / 7 =
    // 20, so index 2 gives 190 and index 7 gives 90; in the second it is (100 - 50) / 5 = 10, so
    // index 2 gives 60 and index 5 gives 90.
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
            // Three bits per pixel with pixel 0 lowest: pixel 15 fills bits 45 to 47. The shift
            // needs the 64-bit type.
            bits |= static_cast<std::uint64_t>(i % 8) << (3 * i);
        }
        std::vector<std::uint8_t> block = {c.a0, c.a1};
        for (int i = 0; i < 6; ++i) {
            // The six index bytes follow the two alpha end points, low byte first.
            block.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        // Colour block: white, equal end points (DXT5 still reads it as four opaque colours).
        block.insert(block.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        const auto file = oneBlockFile(AtfFormat::DXT5, block);
        const AtfImage img = decodeAtf(file.data(), file.size());
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(img.rgba[i * 4 + 3], c.expected[i % 8]) << "a0 " << int{c.a0} << " pixel " << i;
            // The colour indices are all 3, which the three-colour mode of DXT1 would turn into
            // black. Red staying at 255 shows that DXT5 ignores the order of the end points.
            EXPECT_EQ(img.rgba[i * 4 + 0], 255);
        }
    }
}

TEST(AtfCodec, MipChainIsWrittenAndTheTopLevelDecoded) {
    const auto px = flat(16, 4, 255, 0, 0, 255);
    // Five is the full chain for the longer side of 16: 16, 8, 4, 2, 1. The height reaches 1 at
    // the third level and stays there.
    const auto file = encodeAtf(px.data(), 16, 4, AtfFormat::DXT5, 5);
    const auto info = readAtfInfo(file.data(), file.size());
    EXPECT_EQ(info.format, AtfFormat::DXT5);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 4);
    EXPECT_EQ(info.mipLevels, 5);
    // Levels 16x4, 8x2, 4x1, 2x1, 1x1: 4 + 2 + 1 + 1 + 1 blocks of 16 bytes, each level with the
    // lengths of its four records.
    EXPECT_EQ(file.size(), 16u + 5 * 4 * 4 + 9 * 16);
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
    // Version 3: 16 header bytes, then the DXT record of 32 blocks * 16 bytes and three empty records.
    ASSERT_EQ(a.size(), 16u + 4 + 512 + 3 * 4);
    // The stated length is 0x0214 = 532, the 544 bytes of the file less the 12 up to the end of
    // the length field. Then come format 5, log2 sides 5 and 4, one level, and the DXT length
    // 0x0200 = 512.
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 20),
              (Bytes{'A', 'T', 'F', 0, 0, 0, 0xFF, 3, 0, 0, 0x02, 0x14, 5, 5, 4, 1, 0, 0, 0x02, 0x00}));
    EXPECT_EQ(Bytes(a.end() - 12, a.end()), Bytes(12, 0));
    EXPECT_EQ(readAtfInfo(a.data(), a.size()).version, 3);
}

// A flat block of each format: opaque red for DXT1; red at alpha 128 for DXT5.
Bytes redBlock(AtfFormat format) {
    // End points 0xF800 and 0 with every index 0 pick the first colour, pure red. For DXT5 the
    // alpha half comes first, with both end points 0x80 = 128 and every index 0.
    const Bytes colour = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    return format == AtfFormat::DXT1 ? colour : concat({0x80, 0x80, 0, 0, 0, 0, 0, 0}, colour);
}

// Every level of a w x h image in red blocks, with some PVRTC, ETC1 and ETC2 data beside the DXT data.
std::vector<Level> redLevels(AtfFormat format, int log2w, int log2h, int mips) {
    std::vector<Level> levels;
    for (int l = 0; l < mips; ++l) {
        // The shorter side reaches 1 before the longer one and must not fall to 0: a 32x8 image
        // has a level 4 of 2x1, where 8 >> 4 alone would give 0.
        const int w = std::max(1, (1 << log2w) >> l), h = std::max(1, (1 << log2h) >> l);
        Bytes dxt;
        // Rounds each side up to whole blocks, so a 2x1 level still holds one.
        for (int i = 0; i < ((w + 3) / 4) * ((h + 3) / 4); ++i) {
            dxt = concat(dxt, redBlock(format));
        }
        // The other records have different lengths, 3, 2 and 1 bytes, so a reader that skipped by
        // the wrong length would lose its place before the next level.
        levels.push_back(Level{dxt, {1, 2, 3}, {4, 5}, {6}});
    }
    return levels;
}

struct ContainerCase {
    int version;
    AtfFormat format;
    int log2w;
    int log2h;
    int mips;
};

void PrintTo(const ContainerCase& c, std::ostream* os) {
    *os << "version " << c.version << " format " << int(c.format) << " " << (1 << c.log2w) << "x"
        << (1 << c.log2h) << " with " << c.mips << " levels";
}

class AtfContainer : public ::testing::TestWithParam<ContainerCase> {};

TEST_P(AtfContainer, DxtDataIsReadAndTheOtherRecordsSkipped) {
    const ContainerCase& c = GetParam();
    const Bytes file =
        container(c.version, static_cast<std::uint8_t>(c.format), static_cast<std::uint8_t>(c.log2w),
                  static_cast<std::uint8_t>(c.log2h), redLevels(c.format, c.log2w, c.log2h, c.mips));
    // Run first so that a refusal shows its message, where the calls below would just throw.
    ASSERT_EQ(errorOf(file), "");
    const auto info = readAtfInfo(file.data(), file.size());
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, 1 << c.log2w);
    EXPECT_EQ(info.height, 1 << c.log2h);
    EXPECT_EQ(info.mipLevels, c.mips);
    const AtfImage img = decodeAtf(file.data(), file.size());
    // Four bytes times both sides: log2 sides 5 and 3 give 4 << 8 = 1024 = 32 * 8 * 4.
    ASSERT_EQ(img.rgba.size(), std::size_t(4) << (c.log2w + c.log2h));
    const std::uint8_t alpha = c.format == AtfFormat::DXT1 ? 255 : 128;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        ASSERT_EQ(Bytes(img.rgba.begin() + i, img.rgba.begin() + i + 4), (Bytes{255, 0, 0, alpha})) << i / 4;
    }
}

// Covers the 3-byte lengths of version 0, the 4-byte lengths without ETC2 of versions 1 and 2, and
// version 3 with it. Some chains run down to 1x1, as with six levels for 32x8, and others stop
// early, as with two levels for 4x8.
INSTANTIATE_TEST_SUITE_P(
    Versions, AtfContainer,
    ::testing::Values(ContainerCase{0, AtfFormat::DXT1, 2, 2, 1}, ContainerCase{0, AtfFormat::DXT5, 3, 1, 4},
                      ContainerCase{0, AtfFormat::DXT1, 5, 3, 6}, ContainerCase{1, AtfFormat::DXT1, 4, 4, 5},
                      ContainerCase{2, AtfFormat::DXT5, 2, 3, 2}, ContainerCase{3, AtfFormat::DXT1, 5, 2, 6},
                      ContainerCase{3, AtfFormat::DXT5, 0, 0, 1},
                      ContainerCase{3, AtfFormat::DXT5, 4, 4, 5}));

TEST(AtfCodec, EncoderWritesVersionThreeWithEmptyPvrtcEtc1AndEtc2Records) {
    const auto px = flat(16, 8, 255, 0, 0, 128);
    for (AtfFormat format : {AtfFormat::DXT1, AtfFormat::DXT5}) {
        const Bytes file = encodeAtf(px.data(), 16, 8, format, 3);
        // Reads a 4-byte big-endian number without a bounds check, so the size assertions have to
        // come before its use.
        auto u32 = [&](std::size_t at) {
            return (std::size_t{file[at]} << 24) | (std::size_t{file[at + 1]} << 16) |
                   (std::size_t{file[at + 2]} << 8) | file[at + 3];
        };
        ASSERT_GE(file.size(), 16u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{'A', 'T', 'F', 0, 0, 0, 0xFF, 3}));
        // The length leaves out the 12 bytes up to its own end, so it equals the header fields
        // plus the records.
        EXPECT_EQ(u32(8), file.size() - 12);
        EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 16),
                  (Bytes{static_cast<std::uint8_t>(format), 4, 3, 3}));
        // Levels of 16x8, 8x4 and 4x2 pixels: 8, 2 and 1 blocks.
        const std::size_t block = format == AtfFormat::DXT1 ? 8 : 16;
        // Walks the records from the end of the header, moving past each length and its data. The
        // DXT1 file must end at 16 + 80 + 32 + 24 = 152 and the DXT5 file at 16 + 144 + 48 + 32 =
        // 240.
        std::size_t at = 16;
        for (std::size_t blocks : {8u, 2u, 1u}) {
            ASSERT_LE(at + 4, file.size());
            EXPECT_EQ(u32(at), blocks * block);
            at += 4 + blocks * block;
            for (int empty = 0; empty < 3; ++empty, at += 4) {
                ASSERT_LE(at + 4, file.size());
                EXPECT_EQ(u32(at), 0u);
            }
        }
        EXPECT_EQ(at, file.size());
    }
}

// Formats other than raw DXT, and cube maps, are refused naming what the file holds.
struct RefusedCase {
    // Kept as a raw byte because these values are not formats that the decoder accepts.
    std::uint8_t formatByte;
    std::string message;
};

class AtfRefusedFormat : public ::testing::TestWithParam<std::tuple<int, RefusedCase>> {};

TEST_P(AtfRefusedFormat, IsRefusedNamingIt) {
    const int version = std::get<0>(GetParam());
    const RefusedCase& c = std::get<1>(GetParam());
    // Sides, level count and stated lengths agree with each other, which leaves the format byte as
    // the reason for the refusal.
    const Bytes file = container(version, c.formatByte, 2, 2, {Level{Bytes(16, 0), {1}, {2}, {3}}});
    EXPECT_EQ(errorOf(file), std::string("ATF: ") + c.message);
}

// Shared tail of the messages. It is a char pointer, so the cases build a std::string first to be
// able to append it.
constexpr const char* ONLY_DXT = "; only the raw block-compressed formats 3 (DXT1) and 5 (DXT5) are read";

// Combine runs each case in both layouts. The bytes 0x83 and 0x85 have readable formats in their
// low bits and are still refused as cube maps; 0x80 must be reported as a cube map and not as
// format 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, AtfRefusedFormat,
    ::testing::Combine(
        ::testing::Values(0, 3),
        ::testing::Values(
            RefusedCase{0, std::string("unsupported format 0 (RGB, JPEG-XR)") + ONLY_DXT},
            RefusedCase{1, std::string("unsupported format 1 (RGBA, JPEG-XR)") + ONLY_DXT},
            RefusedCase{2, std::string("unsupported format 2 (compressed, LZMA and JPEG-XR)") + ONLY_DXT},
            RefusedCase{
                4, std::string("unsupported format 4 (compressed with alpha, LZMA and JPEG-XR)") + ONLY_DXT},
            RefusedCase{12, std::string("unsupported format 12 (lossy compressed)") + ONLY_DXT},
            RefusedCase{13, std::string("unsupported format 13 (lossy compressed with alpha)") + ONLY_DXT},
            RefusedCase{6, std::string("unsupported format 6 (unknown)") + ONLY_DXT},
            RefusedCase{0x7F, std::string("unsupported format 127 (unknown)") + ONLY_DXT},
            RefusedCase{0x83, "a cube map (format byte 0x83); only flat textures are read"},
            RefusedCase{0x85, "a cube map (format byte 0x85); only flat textures are read"},
            RefusedCase{0x80, "a cube map (format byte 0x80); only flat textures are read"})));

// Files whose DXT records are empty: there is nothing this program can draw.
struct EmptyDxtCase {
    // Also becomes the end of the test name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    int version;
    std::vector<Level> levels;
    const char* message;
};

void PrintTo(const EmptyDxtCase& c, std::ostream* os) {
    *os << c.name;
}

class AtfEmptyDxt : public ::testing::TestWithParam<EmptyDxtCase> {};

TEST_P(AtfEmptyDxt, IsRefusedSayingWhatTheFileHolds) {
    const EmptyDxtCase& c = GetParam();
    const Bytes file = container(c.version, 3, 2, 2, c.levels);
    EXPECT_EQ(errorOf(file), std::string("ATF: ") + c.message);
}

// With no DXT data at all the message lists the other records that hold data, in file order. Once
// the first level has its 8 bytes, an empty second one is a length error instead: 2x2 pixels still
// need one block of 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Records, AtfEmptyDxt,
    ::testing::Values(
        EmptyDxtCase{"EveryRecordEmptyV0", 0, {Level{}}, "no DXT data (the file holds no texture data)"},
        EmptyDxtCase{
            "EveryRecordEmptyV3", 3, {Level{}, Level{}}, "no DXT data (the file holds no texture data)"},
        EmptyDxtCase{"PvrtcAndEtc1V0",
                     0,
                     {Level{{}, {1, 2}, {3}, {}}},
                     "no DXT data (the file holds PVRTC, ETC1 data only)"},
        EmptyDxtCase{"Etc2V3", 3, {Level{{}, {}, {}, {9, 9}}}, "no DXT data (the file holds ETC2 data only)"},
        EmptyDxtCase{"SecondLevelV0",
                     0,
                     {Level{Bytes(8, 0), {}, {}, {}}, Level{}},
                     "mip level 1 DXT record of 0 bytes (expected 8)"},
        EmptyDxtCase{"SecondLevelV3",
                     3,
                     {Level{Bytes(8, 0), {}, {}, {}}, Level{{}, {1}, {}, {}}},
                     "mip level 1 DXT record of 0 bytes (expected 8)"}),
    [](const ::testing::TestParamInfo<EmptyDxtCase>& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    Bytes bytes;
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
// A file of that version holding the header fields and then `rest`, with a length that matches.
Bytes headed(int version, std::uint8_t format, std::uint8_t lw, std::uint8_t lh, std::uint8_t mips,
             const Bytes& rest = {}) {
    // Since wrap works out the length, these cases get past the length check and reach the field
    // or record they are about. Cases with a wrong length spell out their bytes instead.
    return wrap(version, concat({format, lw, lh, mips}, rest));
}
// One DXT1 block, the whole DXT record of a 4x4 level.
const Bytes EIGHT_ZEROS(8, 0);
// The empty PVRTC, ETC1 and ETC2 records of version 3.
const Bytes EMPTY_V3_RECORDS(12, 0);
}  // namespace

// The cases run from the signature through header, sides, mip count and length to the records. A
// header cut short is measured by its layout: 7 bytes with 3 at byte 6 lack 3 of 10, while 10
// bytes with 0xFF there lack 6 of 16. Log2 13 would be 8192 pixels, one step over the limit of
// 4096. A 4x4 image allows three levels: 4, 2 and 1. The largest lengths, 16777215 and 4294967295,
// would show up a bounds check that overflows.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AtfMalformed,
    ::testing::Values(
        MalformedCase{"Empty", {}, "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"TwoBytes", {'A', 'T'}, "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"WrongSignature",
                      {'A', 'T', 'G', 0, 0, 0, 0xFF, 3},
                      "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"PngBytes",
                      {0x89, 'P', 'N', 'G', 13, 10, 26, 10},
                      "bad signature (the file does not start with \"ATF\")"},
        MalformedCase{"TruncatedHeaderV0", {'A', 'T', 'F', 0, 0, 4, 3}, "truncated header (7 of 10 bytes)"},
        MalformedCase{"TruncatedHeaderV3",
                      {'A', 'T', 'F', 0, 0, 0, 0xFF, 3, 0, 0},
                      "truncated header (10 of 16 bytes)"},
        MalformedCase{"MarkWithVersion0",
                      {'A', 'T', 'F', 0, 0, 0, 0xFF, 0, 0, 0, 0, 4, 3, 2, 2, 1},
                      "unsupported container version 0 (versions 1 to 3 carry the mark 0xFF at byte 6)"},
        MalformedCase{"Version4", headed(4, 3, 2, 2, 1),
                      "unsupported container version 4 (versions 1 to 3 carry the mark 0xFF at byte 6)"},
        MalformedCase{"WidthTooLarge", headed(3, 3, 13, 2, 1),
                      "sides out of range (log2 width 13, log2 height 2; at most 12)"},
        MalformedCase{"HeightFarTooLarge", headed(0, 5, 0, 200, 1),
                      "sides out of range (log2 width 0, log2 height 200; at most 12)"},
        MalformedCase{"NoMipLevels", headed(3, 3, 2, 2, 0), "bad mip level count 0 (1 to 3 for these sides)"},
        MalformedCase{"TooManyMipLevels", headed(0, 3, 2, 2, 4),
                      "bad mip level count 4 (1 to 3 for these sides)"},
        MalformedCase{"LengthTooShortV3",
                      {'A', 'T', 'F', 0, 0, 0, 0xFF, 3, 0, 0, 0, 3, 3, 2, 2, 1},
                      "the stated length 3 does not match the 4 bytes that follow it"},
        MalformedCase{"LengthTooLongV0",
                      {'A', 'T', 'F', 0xFF, 0xFF, 0xFF, 3, 2, 2, 1},
                      "the stated length 16777215 does not match the 4 bytes that follow it"},
        MalformedCase{"MissingLength", headed(3, 3, 2, 2, 1),
                      "truncated data (mip level 0 DXT record has no length)"},
        MalformedCase{"PartialLengthV0", headed(0, 3, 2, 2, 1, {0, 0}),
                      "truncated data (mip level 0 DXT record has no length)"},
        MalformedCase{"LengthPastTheEnd", headed(3, 3, 2, 2, 1, {0, 0, 0, 8, 1, 2, 3}),
                      "mip level 0 DXT record of 8 bytes runs past the end of the data (3 bytes left)"},
        MalformedCase{
            "HugeLengthV3", headed(3, 3, 2, 2, 1, {0xFF, 0xFF, 0xFF, 0xFF}),
            "mip level 0 DXT record of 4294967295 bytes runs past the end of the data (0 bytes left)"},
        MalformedCase{
            "HugePvrtcLengthV0",
            headed(0, 3, 2, 2, 1, concat(concat({0, 0, 8}, EIGHT_ZEROS), {0xFF, 0xFF, 0xFF})),
            "mip level 0 PVRTC record of 16777215 bytes runs past the end of the data (0 bytes left)"},
        MalformedCase{"WrongLevelLength",
                      headed(3, 3, 2, 2, 1, concat({0, 0, 0, 4, 1, 2, 3, 4}, EMPTY_V3_RECORDS)),
                      "mip level 0 DXT record of 4 bytes (expected 8)"},
        MalformedCase{"MissingEtc2V3",
                      headed(3, 3, 2, 2, 1, concat(concat({0, 0, 0, 8}, EIGHT_ZEROS), Bytes(8, 0))),
                      "truncated data (mip level 0 ETC2 record has no length)"},
        MalformedCase{"MissingSecondLevel",
                      headed(3, 3, 2, 2, 2, concat(concat({0, 0, 0, 8}, EIGHT_ZEROS), EMPTY_V3_RECORDS)),
                      "truncated data (mip level 1 DXT record has no length)"},
        MalformedCase{"TrailingBytes",
                      headed(3, 3, 2, 2, 1,
                             concat(concat(concat({0, 0, 0, 8}, EIGHT_ZEROS), EMPTY_V3_RECORDS), {9, 9})),
                      "2 trailing bytes after the last mip level"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Valid files of both layouts, with mips and with data in the records that are skipped.
std::vector<Bytes> validFiles() {
    const auto px = gradient(8, 8, true);
    // Sides, format and level count are given both to container and to redLevels and have to
    // agree, or the record lengths would not match the header.
    return {encodeAtf(px.data(), 8, 8, AtfFormat::DXT5, 4),
            container(0, 3, 3, 2, redLevels(AtfFormat::DXT1, 3, 2, 3)),
            container(3, 5, 2, 3, redLevels(AtfFormat::DXT5, 2, 3, 2))};
}

TEST(AtfCodec, EveryTruncationOfAValidFileIsRefused) {
    for (const Bytes& file : validFiles()) {
        // Takes every prefix, from the empty one to one byte short. The whole file is then
        // accepted, which shows that the cutting caused the refusals.
        for (std::size_t n = 0; n < file.size(); ++n) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(errorOf(cut).empty()) << "prefix of " << n << " of " << file.size() << " bytes";
        }
        EXPECT_TRUE(errorOf(file).empty());
    }
}

TEST(AtfCodec, AnyByteOfAValidFileChangedIsReadOrRefusedWithinTheData) {
    for (const Bytes& file : validFiles()) {
        for (std::size_t at = 0; at < file.size(); ++at) {
            const std::uint8_t original = file[at];
            // Tries both readable formats, the extremes, the top bit alone, and small changes to
            // the byte itself. A value may equal the original, and 0xFF + 1 wraps to 0; both are
            // harmless repeats.
            for (std::uint8_t value :
                 {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{5}, std::uint8_t{0x7F},
                  std::uint8_t{0x80}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(original ^ 1),
                  static_cast<std::uint8_t>(original + 1)}) {
                // Starts from a fresh copy, so just one byte differs from the valid file at a
                // time.
                Bytes changed = file;
                changed[at] = value;
                // An exactly sized copy: any read past the end shows under the address sanitizer.
                const std::string error = errorOf(changed);
                // Many changes leave a readable file, such as another colour in a block. Then the
                // image must still have the size that the header states.
                if (error.empty()) {
                    const auto info = readAtfInfo(changed.data(), changed.size());
                    const AtfImage img = decodeAtf(changed.data(), changed.size());
                    ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(info.width) * info.height * 4);
                } else {
                    // Searching backwards from position 0 can match only at the start, so this
                    // tests for the prefix.
                    ASSERT_EQ(error.rfind("ATF: ", 0), 0u) << error;
                }
            }
        }
    }
}

TEST(AtfCodec, EncoderRefusesBadArguments) {
    const auto px = flat(16, 16, 1, 2, 3, 4);
    // 12 is not a power of two. The buffer holds 16 * 16 * 4 = 1024 bytes, fewer than 8192x1 would
    // need, so the encoder has to check its arguments before it reads pixels.
    EXPECT_THROW(encodeAtf(px.data(), 12, 16, AtfFormat::DXT1), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 0, AtfFormat::DXT1), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), -4, 16, AtfFormat::DXT5), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 8192, 1, AtfFormat::DXT5), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 16, AtfFormat::DXT1, 0), std::invalid_argument);
    // Sides of 16 allow five levels, 16 down to 1, so 6 is the first count too many; the last line
    // shows that 5 is accepted.
    EXPECT_THROW(encodeAtf(px.data(), 16, 16, AtfFormat::DXT1, 6), std::invalid_argument);
    EXPECT_THROW(encodeAtf(px.data(), 16, 16, static_cast<AtfFormat>(1)), std::invalid_argument);
    EXPECT_THROW(encodeAtf(nullptr, 16, 16, AtfFormat::DXT1), std::invalid_argument);
    EXPECT_NO_THROW(encodeAtf(px.data(), 16, 16, AtfFormat::DXT1, 5));
}
