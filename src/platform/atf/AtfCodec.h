#pragma once
// The ATF texture container, as the standard ATF tools write it, holding block-compressed (DXT1 or
// DXT5) GPU texture data with its mip chain.
//
// Layout (every multi-byte integer is big-endian):
//
//   offset  size  field
//   0       3     signature, the bytes 'A' 'T' 'F'
//   then, for container version 0 (byte 6 is not 0xFF):
//   3       3     length of the rest of the file (after these three bytes)
//   then, for container versions 1 to 3 (byte 6 is 0xFF):
//   3       3     reserved (written as 0)
//   6       1     0xFF
//   7       1     version
//   8       4     length of the rest of the file (after these four bytes)
//   then, in both:
//   +0      1     format: the high bit marks a cube map, the low seven bits are the kind
//                   0, 1    RGB and RGBA, JPEG-XR        2, 4    compressed (LZMA and JPEG-XR)
//                   3       raw block-compressed, DXT1   5       raw block-compressed with alpha, DXT5
//                   12, 13  lossy compressed
//   +1      1     log2 of the width  (0..12: sides of 1 to 4096 pixels)
//   +2      1     log2 of the height (0..12)
//   +3      1     mip level count, 1 up to 1 + max(log2 width, log2 height)
//   +4      ...   per mip level, largest first, one record each for DXT, PVRTC, ETC1 and (from
//                 version 3 on) ETC2 data: a length (3 bytes in version 0, 4 from version 1) and that
//                 many bytes. Any record may be empty. The DXT record of a level of w x h pixels (each
//                 side halved per level, never below 1) holds ceil(w / 4) * ceil(h / 4) 4x4 pixel
//                 blocks of 8 (DXT1) or 16 (DXT5) bytes, row by row from the top-left block.
//
// A DXT1 block is two little-endian RGB565 colours c0, c1 and 16 two-bit indices (lowest bits
// first). When c0 > c1 the block has four opaque colours (c0, c1, 2/3 c0 + 1/3 c1, 1/3 c0 + 2/3 c1);
// otherwise it is in its 1-bit alpha mode: c0, c1, their mean, and transparent black.
// A DXT5 block is an alpha block (a0, a1 and 16 three-bit indices, 48 bits little-endian) followed by
// a DXT1-style colour block that always uses the four-colour mode. When a0 > a1 the alpha block
// interpolates six values between a0 and a1; otherwise four, plus 0 and 255.
//
// Only the DXT data is read; the other records are skipped. The file ends right after the last
// record. Anything else (another kind, a cube map, no DXT data, a bad signature, an unknown version, a
// length that does not match the file, sides out of range, a wrong level count, a DXT record of the
// wrong length, truncated or trailing bytes) is refused with an error that says what was found.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The two formats that are read, by their format byte.
enum class AtfFormat : std::uint8_t { DXT1 = 3, DXT5 = 5 };

// The container version the encoder writes.
inline constexpr int ATF_WRITTEN_VERSION = 3;

// Straight (not premultiplied) RGBA8 pixels, row by row from the top, width * height * 4 bytes.
struct AtfImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What the header of an ATF file says (after the whole file was checked).
struct AtfInfo {
    int version = 0;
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

// Encodes straight RGBA8 pixels (width * height * 4 bytes) as an ATF file of container version 3
// whose PVRTC, ETC1 and ETC2 records are empty. Both sides must be
// powers of two no larger than 4096; mipLevels counts the levels written (1 = just the image, at most
// 1 + log2 of the larger side), each level a 2x2 box filter of the one above. DXT1 stores the
// pixels as opaque (their alpha is dropped); DXT5 keeps the alpha. Throws std::invalid_argument on
// bad arguments. The output depends on nothing but the arguments.
std::vector<std::uint8_t> encodeAtf(const std::uint8_t* rgba, int width, int height, AtfFormat format,
                                    int mipLevels = 1);

}  // namespace platform
