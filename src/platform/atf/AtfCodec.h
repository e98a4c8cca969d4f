#pragma once
// The ATF texture container: block-compressed (DXT1 or DXT5) GPU texture data with its mip chain.
//
// Layout (every multi-byte integer is big-endian):
//
//   offset  size  field
//   0       3     signature, the bytes 'A' 'T' 'F'
//   3       1     format: 1 = DXT1 (BC1), 5 = DXT5 (BC3)
//   4       1     log2 of the width  (0..12: sides of 1 to 4096 pixels)
//   5       1     log2 of the height (0..12)
//   6       1     mip level count, 1 up to 1 + max(log2 width, log2 height)
//   7       ...   per mip level, largest first:
//                   4 bytes  length L of the level's block data
//                   L bytes  4x4 pixel blocks, row by row from the top-left block; a level of
//                            w x h pixels (each side halved per level, never below 1) holds
//                            ceil(w / 4) * ceil(h / 4) blocks of 8 (DXT1) or 16 (DXT5) bytes
//
// A DXT1 block is two little-endian RGB565 colours c0, c1 and 16 two-bit indices (lowest bits
// first). When c0 > c1 the block has four opaque colours (c0, c1, 2/3 c0 + 1/3 c1, 1/3 c0 + 2/3 c1);
// otherwise it is in its 1-bit alpha mode: c0, c1, their mean, and transparent black.
// A DXT5 block is an alpha block (a0, a1 and 16 three-bit indices, 48 bits little-endian) followed by
// a DXT1-style colour block that always uses the four-colour mode. When a0 > a1 the alpha block
// interpolates six values between a0 and a1; otherwise four, plus 0 and 255.
//
// The file ends right after the last level. Anything else (another format, a bad signature, sides out
// of range, a wrong level count, a level of the wrong length, truncated or trailing bytes) is refused.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class AtfFormat : std::uint8_t { DXT1 = 1, DXT5 = 5 };

// Straight (not premultiplied) RGBA8 pixels, row by row from the top, width * height * 4 bytes.
struct AtfImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What the header of an ATF file says (after the whole file was checked).
struct AtfInfo {
    AtfFormat format = AtfFormat::DXT1;
    int width = 0;
    int height = 0;
    int mipLevels = 0;
};

// The largest side an ATF file may have.
inline constexpr int ATF_MAX_LOG2_SIDE = 12;

// Checks the whole container and returns its header; throws std::runtime_error saying what is wrong.
AtfInfo readAtfInfo(const std::uint8_t* data, std::size_t size);

// Decodes the top mip level to RGBA; throws std::runtime_error saying what is wrong with the data.
// Never reads outside [data, data + size).
AtfImage decodeAtf(const std::uint8_t* data, std::size_t size);

// Encodes straight RGBA8 pixels (width * height * 4 bytes) as an ATF file. Both sides must be
// powers of two no larger than 4096; mipLevels counts the levels written (1 = just the image, at most
// 1 + log2 of the larger side), each level a 2x2 box filter of the one above. DXT1 stores the
// pixels as opaque (their alpha is dropped); DXT5 keeps the alpha. Throws std::invalid_argument on
// bad arguments. The output depends on nothing but the arguments.
std::vector<std::uint8_t> encodeAtf(const std::uint8_t* rgba, int width, int height, AtfFormat format,
                                    int mipLevels = 1);

}  // namespace platform
