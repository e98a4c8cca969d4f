/*
 * Turns encoded bytes back into plain pixels or samples through stb_image and LAME's hip decoder,
 * and supplies flat images and file contents as test input. The decoders report failure by
 * returning a default-constructed result, so callers check the width or rate before using the
 * data.
 */
#include "tools/assetbake/TestImages.h"

#include <lame/lame.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// Asking stb_image for 4 channels gives RGBA whatever the file holds; an image without alpha comes
// out opaque.
DecodedPng decodePngForTest(const std::vector<std::uint8_t>& bytes) {
    DecodedPng out;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return out;
    }
    out.width = w;
    out.height = h;
    // Copies the pixels before stb_image's buffer is freed. The cast comes first so that the
    // product is computed in size_t, not int.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

assetbake::Image flatImage(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b, std::uint8_t a) {
    assetbake::Image img;
    img.name = name;
    img.width = w;
    img.height = h;
    // Appends four bytes per pixel, so a 2 x 1 image holds 8; a zero width or height leaves rgba
    // empty.
    for (int i = 0; i < w * h; ++i) {
        img.rgba.insert(img.rgba.end(), {r, g, b, a});
    }
    return img;
}

std::vector<std::uint8_t> readFileForTest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators pass on raw bytes, whitespace included. If the file did not open,
    // the first iterator already equals the end one, which gives the empty result.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedMp3 decodeMp3ForTest(const std::vector<std::uint8_t>& bytes) {
    struct HipCloser {
        void operator()(hip_global_flags* h) const { hip_decode_exit(h); }
    };
    // The deleter closes the decoder on every way out, including the early return on a decoding
    // error.
    std::unique_ptr<hip_global_flags, HipCloser> hip(hip_decode_init());
    DecodedMp3 out;
    if (!hip) {
        return out;
    }
    // The decoder takes non-const input; feed it copies a little at a time and drain every frame that
    // is complete (one frame of at most 1152 samples per call).
    constexpr std::size_t FEED = 512;
    std::vector<unsigned char> feed(FEED);
    std::vector<short> l(4608), r(4608);
    mp3data_struct header{};
    // The last piece may be shorter: 1300 bytes are fed as 512, 512 and 276.
    for (std::size_t at = 0; at < bytes.size(); at += FEED) {
        const std::size_t n = std::min(FEED, bytes.size() - at);
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + n), feed.begin());
        // The first pass hands over the new bytes; later passes use length 0 to fetch frames
        // already buffered. A result of 0 means the decoder needs more input, which ends the
        // draining.
        for (std::size_t len = n;; len = 0) {
            const int got = hip_decode1_headers(hip.get(), feed.data(), len, l.data(), r.data(), &header);
            if (got < 0) {
                // Samples gathered so far are dropped, so a damaged stream cannot pass for a
                // shorter sound.
                return {};
            }
            if (got == 0) {
                break;
            }
            out.left.insert(out.left.end(), l.begin(), l.begin() + got);
            if (header.stereo == 2) {
                out.right.insert(out.right.end(), r.begin(), r.begin() + got);
            }
        }
    }
    if (out.left.empty() || header.header_parsed != 1) {
        return {};
    }
    out.rate = header.samplerate;
    out.channels = header.stereo;
    return out;
}
