/*
 * Reads and writes ATF textures made of raw DXT1 or DXT5 blocks. Reading first walks the whole
 * container in check(), which proves every length before it is used; decodeAtf() then unpacks only
 * the top mip level to RGBA and needs no bounds checks of its own. Writing goes the other way:
 * each level is compressed with stb_dxt, the next is averaged from it, and the total length is
 * filled in last. Bad files raise runtime_error, bad encoder arguments invalid_argument.
 */
#include "platform/atf/AtfCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

namespace platform {
namespace {

// Byte 6 of a file of container version 1 or later.
constexpr std::uint8_t VERSION_MARK = 0xFF;
// Version 3 differs from the earlier ones here by a fourth record in each level.
constexpr int MAX_VERSION = 3;
constexpr std::uint8_t CUBE_MAP_BIT = 0x80;
// In the order the records follow one another within a level, so the record number is the index.
// Only the first is decoded; the others serve the error messages.
constexpr const char* RECORD_NAMES[] = {"DXT", "PVRTC", "ETC1", "ETC2"};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("ATF: " + what);
}

// A DXT5 block is an 8-byte alpha block followed by the same 8-byte colour block that DXT1 uses
// alone.
int blockBytes(AtfFormat format) {
    return format == AtfFormat::DXT1 ? 8 : 16;
}

// The shorter side reaches 1 first and stays there: an 8x2 texture at level 2 is 2x1.
int levelSide(int side, int level) {
    return std::max(1, side >> level);
}

// Sides round up to whole 4x4 blocks, so 8x2 in DXT5 takes 2 x 1 blocks, 32 bytes, and a 1x1 level
// still takes a full block.
std::size_t levelLength(AtfFormat format, int width, int height) {
    const std::size_t bx = static_cast<std::size_t>((width + 3) / 4);
    const std::size_t by = static_cast<std::size_t>((height + 3) / 4);
    return bx * by * static_cast<std::size_t>(blockBytes(format));
}

// Counts the levels down to 1x1, led by the longer side: 256x64 has logarithms 8 and 6 and so up
// to 9 levels.
int maxLevels(int log2w, int log2h) {
    return 1 + std::max(log2w, log2h);
}

// Used for fields of 3 or 4 bytes, which fit the 32-bit result. The bytes 01 02 03 give 0x010203.
std::uint32_t readBigEndian(const std::uint8_t* p, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

void writeU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// What a format kind that is not read holds, for the error.
std::string kindName(int kind) {
    // Expects the kind without its cube map bit. Kinds 3 and 5 have no case because they are
    // accepted before this is called.
    switch (kind) {
        case 0:
            return "RGB, JPEG-XR";
        case 1:
            return "RGBA, JPEG-XR";
        case 2:
            return "compressed, LZMA and JPEG-XR";
        case 4:
            return "compressed with alpha, LZMA and JPEG-XR";
        case 12:
            return "lossy compressed";
        case 13:
            return "lossy compressed with alpha";
        default:
            return "unknown";
    }
}

std::string hexByte(int value) {
    static const char* const digits = "0123456789ABCDEF";
    return std::string("0x") + digits[(value >> 4) & 15] + digits[value & 15];
}

// Where the block data of the top level starts, found while checking the whole file.
struct Checked {
    AtfInfo info;
    // Counted from the start of the file and past the record's own length field, so it points at
    // the first block.
    std::size_t topOffset = 0;
};

// Header fields are tested before anything is derived from them, and each record length against
// the bytes left before it is skipped. On return the DXT record of every level has exactly the
// size its sides call for, which decodeAtf() relies on.
Checked check(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr && size != 0) {
        fail("no data");
    }
    if (size < 3 || data[0] != 'A' || data[1] != 'T' || data[2] != 'F') {
        fail("bad signature (the file does not start with \"ATF\")");
    }
    // Version 0 states its length in bytes 3 to 5; later versions mark byte 6 and state it in 8 to 11.
    const bool marked = size > 6 && data[6] == VERSION_MARK;
    const std::size_t lengthAt = marked ? 8 : 3;
    const std::size_t lengthBytes = marked ? 4 : 3;
    // The last 4 bytes are format, log2 width, log2 height and level count. That makes 3 + 3 + 4 =
    // 10 bytes for version 0 and 8 + 4 + 4 = 16 for later ones.
    const std::size_t headerSize = lengthAt + lengthBytes + 4;
    if (size < headerSize) {
        fail("truncated header (" + std::to_string(size) + " of " + std::to_string(headerSize) + " bytes)");
    }
    Checked result;
    AtfInfo& info = result.info;
    info.version = marked ? data[7] : 0;
    if (marked && (info.version < 1 || info.version > MAX_VERSION)) {
        fail("unsupported container version " + std::to_string(info.version) + " (versions 1 to " +
             std::to_string(MAX_VERSION) + " carry the mark 0xFF at byte 6)");
    }
    const std::size_t stated = readBigEndian(data + lengthAt, lengthBytes);
    // The stated length counts from just behind its own field, so it includes those last 4 header
    // bytes.
    const std::size_t rest = size - lengthAt - lengthBytes;

    const std::uint8_t* header = data + lengthAt + lengthBytes;
    const int formatByte = header[0];
    const int kind = formatByte & ~CUBE_MAP_BIT;
    if ((formatByte & CUBE_MAP_BIT) != 0) {
        fail("a cube map (format byte " + hexByte(formatByte) + "); only flat textures are read");
    }
    if (kind != static_cast<int>(AtfFormat::DXT1) && kind != static_cast<int>(AtfFormat::DXT5)) {
        fail("unsupported format " + std::to_string(kind) + " (" + kindName(kind) +
             "); only the raw block-compressed formats 3 (DXT1) and 5 (DXT5) are read");
    }
    const int log2w = header[1];
    const int log2h = header[2];
    // This limit keeps the shifts that compute the sides in range and, through the level count,
    // the indexes into dxtLength, which has one slot per possible level.
    if (log2w > ATF_MAX_LOG2_SIDE || log2h > ATF_MAX_LOG2_SIDE) {
        fail("sides out of range (log2 width " + std::to_string(log2w) + ", log2 height " +
             std::to_string(log2h) + "; at most " + std::to_string(ATF_MAX_LOG2_SIDE) + ")");
    }
    const int levels = header[3];
    if (levels < 1 || levels > maxLevels(log2w, log2h)) {
        fail("bad mip level count " + std::to_string(levels) + " (1 to " +
             std::to_string(maxLevels(log2w, log2h)) + " for these sides)");
    }
    if (stated != rest) {
        fail("the stated length " + std::to_string(stated) + " does not match the " + std::to_string(rest) +
             " bytes that follow it");
    }
    // The cast is valid because the kind was matched against the two enum values above.
    info.format = static_cast<AtfFormat>(kind);
    info.width = 1 << log2w;
    info.height = 1 << log2h;
    info.mipLevels = levels;

    // Every record of every level, noting where each level's DXT data lies.
    const int records = info.version >= 3 ? 4 : 3;
    std::size_t pos = headerSize;
    std::size_t dxtLevels = 0;
    bool otherData[4] = {false, false, false, false};
    std::array<std::size_t, ATF_MAX_LOG2_SIDE + 1> dxtLength{};
    for (int level = 0; level < levels; ++level) {
        for (int r = 0; r < records; ++r) {
            // A lambda, so the text is put together only when a record fails.
            const auto name = [&] {
                return std::string("mip level ") + std::to_string(level) + " " + RECORD_NAMES[r];
            };
            // pos never passes size, so the subtraction cannot wrap; adding a large length to pos
            // instead might.
            if (size - pos < lengthBytes) {
                fail("truncated data (" + name() + " record has no length)");
            }
            const std::size_t length = readBigEndian(data + pos, lengthBytes);
            pos += lengthBytes;
            if (length > size - pos) {
                fail(name() + " record of " + std::to_string(length) +
                     " bytes runs past the end of the data (" + std::to_string(size - pos) + " bytes left)");
            }
            if (r == 0) {
                if (level == 0) {
                    result.topOffset = pos;
                }
                // Lengths are only noted here and compared after the walk, so a file that holds
                // just another format gets the message naming it instead of a size mismatch.
                dxtLength[static_cast<std::size_t>(level)] = length;
                dxtLevels += length > 0 ? 1 : 0;
            } else if (length > 0) {
                otherData[r] = true;
            }
            pos += length;
        }
    }
    // The stated length can match the file and still cover more than the records use.
    if (pos != size) {
        fail(std::to_string(size - pos) + " trailing bytes after the last mip level");
    }
    if (dxtLevels == 0) {
        std::string found;
        for (int r = 1; r < records; ++r) {
            if (otherData[r]) {
                found += std::string(found.empty() ? "" : ", ") + RECORD_NAMES[r];
            }
        }
        fail("no DXT data (the file holds " +
             (found.empty() ? std::string("no texture data") : found + " data only") + ")");
    }
    // The lower levels must be complete too, although only the top one is decoded.
    for (int level = 0; level < levels; ++level) {
        const std::size_t length = dxtLength[static_cast<std::size_t>(level)];
        const std::size_t expected =
            levelLength(info.format, levelSide(info.width, level), levelSide(info.height, level));
        if (length != expected) {
            fail("mip level " + std::to_string(level) + " DXT record of " + std::to_string(length) +
                 " bytes (expected " + std::to_string(expected) + ")");
        }
    }
    return result;
}

// Repeats the high bits in the low ones so that the full range is reached: 5-bit 31 becomes 255,
// 16 becomes 132 and 0 stays 0.
std::array<std::uint8_t, 3> from565(unsigned v) {
    const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return {static_cast<std::uint8_t>((r << 3) | (r >> 2)), static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

// The four colours of a colour block, as RGBA packed little-endian (R in the low byte); fourColour
// forces the opaque four-colour mode (DXT5).
void colourPalette(const std::uint8_t* block, bool fourColour, std::uint32_t palette[4]) {
    const unsigned c0 = block[0] | (unsigned{block[1]} << 8);
    const unsigned c1 = block[2] | (unsigned{block[3]} << 8);
    const auto a = from565(c0);
    const auto b = from565(c1);
    std::uint32_t third[2] = {0, 0};
    // In DXT1 the order of the two stored colours selects the mode: c0 > c1 means four opaque
    // colours, otherwise three and a transparent one. DXT5 ignores the order.
    const bool four = fourColour || c0 > c1;
    for (int k = 0; k < 3; ++k) {
        // With channel values 255 and 0 the four-colour mode gives 170 and 85, the other mode 127
        // and 0.
        const unsigned p2 = four ? (2u * a[k] + b[k]) / 3 : (unsigned{a[k]} + b[k]) / 2;
        const unsigned p3 = four ? (unsigned{a[k]} + 2u * b[k]) / 3 : 0;
        third[0] |= p2 << (8 * k);
        third[1] |= p3 << (8 * k);
    }
    palette[0] = a[0] | (unsigned{a[1]} << 8) | (unsigned{a[2]} << 16) | 0xFF000000u;
    palette[1] = b[0] | (unsigned{b[1]} << 8) | (unsigned{b[2]} << 16) | 0xFF000000u;
    palette[2] = third[0] | 0xFF000000u;
    // In the three-colour mode entry 3 is all zero: transparent black.
    palette[3] = third[1] | (four ? 0xFF000000u : 0);
}

// The eight alpha values of an alpha block and its 48 index bits.
void alphaPalette(const std::uint8_t* block, std::uint32_t values[8], std::uint64_t& bits) {
    const int a0 = block[0], a1 = block[1];
    values[0] = static_cast<std::uint32_t>(a0);
    values[1] = static_cast<std::uint32_t>(a1);
    // The order of the end values selects the mode here as well. 255 and 0 give six steps between
    // them, the first (6 * 255 + 3) / 7 = 219; 0 and 255 give four, the first 257 / 5 = 51, plus
    // exact 0 and 255.
    if (a0 > a1) {
        for (int i = 1; i <= 6; ++i) {
            values[i + 1] = static_cast<std::uint32_t>(((7 - i) * a0 + i * a1 + 3) / 7);
        }
    } else {
        for (int i = 1; i <= 4; ++i) {
            values[i + 1] = static_cast<std::uint32_t>(((5 - i) * a0 + i * a1 + 2) / 5);
        }
        values[6] = 0;
        values[7] = 255;
    }
    // Three bits per pixel, lowest first, so pixel n starts at bit 3 * n.
    bits = 0;
    for (int i = 0; i < 6; ++i) {
        bits |= std::uint64_t{block[2 + i]} << (8 * i);
    }
}

// v & (v - 1) clears the lowest set bit, leaving 0 for 16 but 8 for 12. The first test rules out
// zero and negative sides.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Exact for powers of two (4096 gives 12), which the caller has already made sure of.
int log2Of(int v) {
    int n = 0;
    while ((1 << n) < v) {
        ++n;
    }
    return n;
}

// A 2x2 box filter of one level to the next (a side of 1 stays 1).
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& src, int w, int h, int& nw, int& nh) {
    nw = std::max(1, w / 2);
    nh = std::max(1, h / 2);
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            // On a side of 1 both samples clamp to the same pixel, so a 4x1 level averages
            // neighbouring pairs, each pixel counted twice.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int k = 0; k < 4; ++k) {
                const int sum = src[(static_cast<std::size_t>(y0) * w + x0) * 4 + k] +
                                src[(static_cast<std::size_t>(y0) * w + x1) * 4 + k] +
                                src[(static_cast<std::size_t>(y1) * w + x0) * 4 + k] +
                                src[(static_cast<std::size_t>(y1) * w + x1) * 4 + k];
                // Adding 2 rounds to the nearest value: 0, 0, 1, 1 gives 4 / 4 = 1 instead of 0.
                dst[(static_cast<std::size_t>(y) * nw + x) * 4 + k] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return dst;
}

// One level's records: its DXT blocks, then empty PVRTC, ETC1 and ETC2 records.
void encodeLevel(const std::uint8_t* rgba, int w, int h, AtfFormat format, std::vector<std::uint8_t>& out) {
    const bool alpha = format == AtfFormat::DXT5;
    // The record's length is known before its blocks are made, so it needs no filling in later.
    writeU32(out, static_cast<std::uint32_t>(levelLength(format, w, h)));
    std::uint8_t block[16 * 4];
    std::uint8_t packed[16];
    for (int by = 0; by < (h + 3) / 4; ++by) {
        for (int bx = 0; bx < (w + 3) / 4; ++bx) {
            // Sides below 4 pixels repeat their last row and column to fill the block.
            for (int j = 0; j < 4; ++j) {
                const int y = std::min(by * 4 + j, h - 1);
                for (int i = 0; i < 4; ++i) {
                    const int x = std::min(bx * 4 + i, w - 1);
                    const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * w + x) * 4;
                    std::uint8_t* q = block + (j * 4 + i) * 4;
                    q[0] = p[0];
                    q[1] = p[1];
                    q[2] = p[2];
                    // DXT1 drops the source's alpha; every pixel is encoded as opaque.
                    q[3] = alpha ? p[3] : 255;
                }
            }
            // With alpha set, stb writes 16 bytes, alpha block first; otherwise only the first 8
            // bytes of packed are filled, and only those are appended.
            stb_compress_dxt_block(packed, block, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
            out.insert(out.end(), packed, packed + blockBytes(format));
        }
    }
    // check() steps over four records per level from version 3 on, so the unused ones still need
    // their zero lengths.
    for (int r = 1; r < 4; ++r) {
        writeU32(out, 0);
    }
}

}  // namespace

// Runs the full check, so it fails on the same files as decodeAtf().
AtfInfo readAtfInfo(const std::uint8_t* data, std::size_t size) {
    return check(data, size).info;
}

AtfImage decodeAtf(const std::uint8_t* data, std::size_t size) {
    const Checked checked = check(data, size);
    const AtfInfo& info = checked.info;
    AtfImage image;
    image.width = info.width;
    image.height = info.height;
    image.rgba.resize(static_cast<std::size_t>(info.width) * info.height * 4);
    const bool dxt5 = info.format == AtfFormat::DXT5;
    // Blocks lie row by row from the top left, so one pointer moves through them in step with the
    // loops.
    const std::uint8_t* block = data + checked.topOffset;
    const std::size_t rowBytes = static_cast<std::size_t>(info.width) * 4;
    std::uint32_t palette[4];
    std::uint32_t alphas[8];
    std::uint64_t alphaBits = 0;
    for (int by = 0; by < (info.height + 3) / 4; ++by) {
        for (int bx = 0; bx < (info.width + 3) / 4; ++bx) {
            const std::uint8_t* colour = dxt5 ? block + 8 : block;
            colourPalette(colour, dxt5, palette);
            if (dxt5) {
                alphaPalette(block, alphas, alphaBits);
            }
            // Two bits per pixel, with the block's top left pixel in the lowest ones.
            const std::uint32_t indices = colour[4] | (std::uint32_t{colour[5]} << 8) |
                                          (std::uint32_t{colour[6]} << 16) | (std::uint32_t{colour[7]} << 24);
            block += blockBytes(info.format);
            // A texture side of 1 or 2 still has a whole block; the surplus pixels are not copied,
            // as they would land outside the image.
            const int rows = std::min(4, info.height - by * 4);
            const int columns = std::min(4, info.width - bx * 4);
            for (int j = 0; j < rows; ++j) {
                std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(by * 4 + j) * rowBytes +
                                    static_cast<std::size_t>(bx) * 16;
                for (int i = 0; i < columns; ++i) {
                    const int n = j * 4 + i;
                    // The pixel in column 1, row 2 is n = 9: its colour index sits at bits 18 and
                    // 19, its alpha index at bits 27 to 29.
                    std::uint32_t pixel = palette[(indices >> (2 * n)) & 3];
                    if (dxt5) {
                        // The palette's opaque alpha is replaced by the value from the alpha
                        // block.
                        pixel = (pixel & 0x00FFFFFFu) | (alphas[(alphaBits >> (3 * n)) & 7] << 24);
                    }
                    // Copying the packed value gives the byte order R, G, B, A on a little-endian
                    // machine.
                    std::memcpy(out + i * 4, &pixel, 4);
                }
            }
        }
    }
    return image;
}

// All arguments are checked before the first byte is written. rgba must hold width * height * 4
// bytes, rows from the top without padding.
std::vector<std::uint8_t> encodeAtf(const std::uint8_t* rgba, int width, int height, AtfFormat format,
                                    int mipLevels) {
    if (format != AtfFormat::DXT1 && format != AtfFormat::DXT5) {
        throw std::invalid_argument("ATF: can only encode DXT1 or DXT5");
    }
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        throw std::invalid_argument("ATF: sides must be powers of two (got " + std::to_string(width) + "x" +
                                    std::to_string(height) + ")");
    }
    const int log2w = log2Of(width), log2h = log2Of(height);
    if (log2w > ATF_MAX_LOG2_SIDE || log2h > ATF_MAX_LOG2_SIDE) {
        throw std::invalid_argument("ATF: sides larger than 4096 (got " + std::to_string(width) + "x" +
                                    std::to_string(height) + ")");
    }
    if (mipLevels < 1 || mipLevels > maxLevels(log2w, log2h)) {
        throw std::invalid_argument("ATF: bad mip level count " + std::to_string(mipLevels));
    }
    if (rgba == nullptr) {
        throw std::invalid_argument("ATF: no pixels");
    }
    std::vector<std::uint8_t> out = {'A', 'T', 'F', 0, 0, 0, VERSION_MARK, ATF_WRITTEN_VERSION};
    writeU32(out, 0);  // the length of the rest, filled in below
    out.insert(out.end(), {static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(log2w),
                           static_cast<std::uint8_t>(log2h), static_cast<std::uint8_t>(mipLevels)});
    encodeLevel(rgba, width, height, format, out);
    if (mipLevels > 1) {
        // A copy, because each smaller level overwrites the one it was averaged from; the caller's
        // pixels stay as they are.
        std::vector<std::uint8_t> level(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        int w = width, h = height;
        for (int i = 1; i < mipLevels; ++i) {
            int nw = 0, nh = 0;
            level = halve(level, w, h, nw, nh);
            w = nw;
            h = nh;
            encodeLevel(level.data(), w, h, format, out);
        }
    }
    // The 12 bytes left out are the 8 before the length field and the field itself, as check()
    // counts. A 4x4 DXT1 texture with one level is 40 bytes long and states 28.
    const auto rest = static_cast<std::uint32_t>(out.size() - 12);
    for (int i = 0; i < 4; ++i) {
        out[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rest >> (24 - 8 * i));
    }
    return out;
}

}  // namespace platform
