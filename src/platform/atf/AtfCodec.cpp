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

constexpr std::size_t HEADER_SIZE = 7;
constexpr std::size_t LENGTH_SIZE = 4;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("ATF: " + what);
}

int blockBytes(AtfFormat format) {
    return format == AtfFormat::DXT1 ? 8 : 16;
}

int levelSide(int side, int level) {
    return std::max(1, side >> level);
}

std::size_t levelLength(AtfFormat format, int width, int height) {
    const std::size_t bx = static_cast<std::size_t>((width + 3) / 4);
    const std::size_t by = static_cast<std::size_t>((height + 3) / 4);
    return bx * by * static_cast<std::size_t>(blockBytes(format));
}

int maxLevels(int log2w, int log2h) {
    return 1 + std::max(log2w, log2h);
}

std::uint32_t readU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void writeU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Where the block data of the top level starts, found while checking the whole file.
struct Checked {
    AtfInfo info;
    std::size_t topOffset = 0;
};

Checked check(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr && size != 0) {
        fail("no data");
    }
    if (size < 3 || data[0] != 'A' || data[1] != 'T' || data[2] != 'F') {
        fail("bad signature (the file does not start with \"ATF\")");
    }
    if (size < HEADER_SIZE) {
        fail("truncated header (" + std::to_string(size) + " of " + std::to_string(HEADER_SIZE) + " bytes)");
    }
    const int formatByte = data[3];
    if (formatByte != static_cast<int>(AtfFormat::DXT1) && formatByte != static_cast<int>(AtfFormat::DXT5)) {
        fail("unsupported format " + std::to_string(formatByte) + " (only DXT1 = 1 and DXT5 = 5 are read)");
    }
    const int log2w = data[4];
    const int log2h = data[5];
    if (log2w > ATF_MAX_LOG2_SIDE || log2h > ATF_MAX_LOG2_SIDE) {
        fail("sides out of range (log2 width " + std::to_string(log2w) + ", log2 height " +
             std::to_string(log2h) + "; at most " + std::to_string(ATF_MAX_LOG2_SIDE) + ")");
    }
    const int levels = data[6];
    if (levels < 1 || levels > maxLevels(log2w, log2h)) {
        fail("bad mip level count " + std::to_string(levels) + " (1 to " +
             std::to_string(maxLevels(log2w, log2h)) + " for these sides)");
    }
    Checked result;
    result.info.format = static_cast<AtfFormat>(formatByte);
    result.info.width = 1 << log2w;
    result.info.height = 1 << log2h;
    result.info.mipLevels = levels;
    result.topOffset = HEADER_SIZE + LENGTH_SIZE;

    std::size_t pos = HEADER_SIZE;
    for (int level = 0; level < levels; ++level) {
        if (size - pos < LENGTH_SIZE) {
            fail("truncated data (mip level " + std::to_string(level) + " has no length)");
        }
        const std::size_t length = readU32(data + pos);
        pos += LENGTH_SIZE;
        const std::size_t expected = levelLength(result.info.format, levelSide(result.info.width, level),
                                                 levelSide(result.info.height, level));
        if (length > size - pos) {
            fail("mip level " + std::to_string(level) + " length " + std::to_string(length) +
                 " runs past the end of the data (" + std::to_string(size - pos) + " bytes left)");
        }
        if (length != expected) {
            fail("mip level " + std::to_string(level) + " length " + std::to_string(length) + " (expected " +
                 std::to_string(expected) + ")");
        }
        pos += length;
    }
    if (pos != size) {
        fail(std::to_string(size - pos) + " trailing bytes after the last mip level");
    }
    return result;
}

std::array<std::uint8_t, 3> from565(unsigned v) {
    const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return {static_cast<std::uint8_t>((r << 3) | (r >> 2)), static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

// Decodes one colour block into 16 RGBA pixels; fourColour forces the opaque four-colour mode (DXT5).
void decodeColourBlock(const std::uint8_t* block, bool fourColour, std::uint8_t out[16][4]) {
    const unsigned c0 = block[0] | (unsigned{block[1]} << 8);
    const unsigned c1 = block[2] | (unsigned{block[3]} << 8);
    const auto a = from565(c0);
    const auto b = from565(c1);
    std::uint8_t palette[4][4];
    for (int k = 0; k < 3; ++k) {
        palette[0][k] = a[k];
        palette[1][k] = b[k];
        if (fourColour || c0 > c1) {
            palette[2][k] = static_cast<std::uint8_t>((2 * a[k] + b[k]) / 3);
            palette[3][k] = static_cast<std::uint8_t>((a[k] + 2 * b[k]) / 3);
        } else {
            palette[2][k] = static_cast<std::uint8_t>((a[k] + b[k]) / 2);
            palette[3][k] = 0;
        }
    }
    palette[0][3] = palette[1][3] = palette[2][3] = 255;
    palette[3][3] = (fourColour || c0 > c1) ? 255 : 0;
    const std::uint32_t indices = block[4] | (std::uint32_t{block[5]} << 8) |
                                  (std::uint32_t{block[6]} << 16) | (std::uint32_t{block[7]} << 24);
    for (int i = 0; i < 16; ++i) {
        const auto& p = palette[(indices >> (2 * i)) & 3];
        std::copy(p, p + 4, out[i]);
    }
}

void decodeAlphaBlock(const std::uint8_t* block, std::uint8_t out[16][4]) {
    const int a0 = block[0], a1 = block[1];
    int values[8];
    values[0] = a0;
    values[1] = a1;
    if (a0 > a1) {
        for (int i = 1; i <= 6; ++i) {
            values[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
        }
    } else {
        for (int i = 1; i <= 4; ++i) {
            values[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        }
        values[6] = 0;
        values[7] = 255;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        bits |= std::uint64_t{block[2 + i]} << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        out[i][3] = static_cast<std::uint8_t>(values[(bits >> (3 * i)) & 7]);
    }
}

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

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
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int k = 0; k < 4; ++k) {
                const int sum = src[(static_cast<std::size_t>(y0) * w + x0) * 4 + k] +
                                src[(static_cast<std::size_t>(y0) * w + x1) * 4 + k] +
                                src[(static_cast<std::size_t>(y1) * w + x0) * 4 + k] +
                                src[(static_cast<std::size_t>(y1) * w + x1) * 4 + k];
                dst[(static_cast<std::size_t>(y) * nw + x) * 4 + k] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return dst;
}

void encodeLevel(const std::uint8_t* rgba, int w, int h, AtfFormat format, std::vector<std::uint8_t>& out) {
    const bool alpha = format == AtfFormat::DXT5;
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
                    q[3] = alpha ? p[3] : 255;
                }
            }
            stb_compress_dxt_block(packed, block, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
            out.insert(out.end(), packed, packed + blockBytes(format));
        }
    }
}

}  // namespace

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
    const std::uint8_t* block = data + checked.topOffset;
    std::uint8_t pixels[16][4];
    for (int by = 0; by < (info.height + 3) / 4; ++by) {
        for (int bx = 0; bx < (info.width + 3) / 4; ++bx) {
            if (dxt5) {
                decodeColourBlock(block + 8, true, pixels);
                decodeAlphaBlock(block, pixels);
            } else {
                decodeColourBlock(block, false, pixels);
            }
            block += blockBytes(info.format);
            for (int j = 0; j < 4; ++j) {
                const int y = by * 4 + j;
                if (y >= info.height) {
                    break;
                }
                for (int i = 0; i < 4; ++i) {
                    const int x = bx * 4 + i;
                    if (x >= info.width) {
                        break;
                    }
                    std::copy(pixels[j * 4 + i], pixels[j * 4 + i] + 4,
                              image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * info.width + x) * 4);
                }
            }
        }
    }
    return image;
}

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
    std::vector<std::uint8_t> out = {'A',
                                     'T',
                                     'F',
                                     static_cast<std::uint8_t>(format),
                                     static_cast<std::uint8_t>(log2w),
                                     static_cast<std::uint8_t>(log2h),
                                     static_cast<std::uint8_t>(mipLevels)};
    encodeLevel(rgba, width, height, format, out);
    if (mipLevels > 1) {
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
    return out;
}

}  // namespace platform
