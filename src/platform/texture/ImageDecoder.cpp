#include "platform/texture/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/atf/AtfCodec.h"

namespace platform {

namespace {

// The largest side an image may have: the largest a compressed GPU texture may have.
constexpr std::uint32_t MAX_SIDE = 1u << ATF_MAX_LOG2_SIDE;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// Reads the sides a PNG states in its header before anything is decoded: the pixels of an image are
// allocated by the sides it states, so a few bytes could otherwise claim gigabytes.
void checkPngHeader(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof SIGNATURE || std::memcmp(data, SIGNATURE, sizeof SIGNATURE) != 0) {
        throw std::runtime_error("Image is not a PNG image");
    }
    // The first chunk is the header: its length (13), "IHDR", the width and the height.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        throw std::runtime_error("PNG image has no header");
    }
    const std::uint32_t width = bigEndian32(data + 16);
    const std::uint32_t height = bigEndian32(data + 20);
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        throw std::runtime_error("PNG image states " + std::to_string(width) + " by " + std::to_string(height) +
                                 " pixels, outside 1 to " + std::to_string(MAX_SIDE) + " a side");
    }
}

TextureDataPtr fromSurface(SDL_Surface* surface) {
    // A surface already in RGBA byte order is copied out as it is.
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("Image could not be converted to RGBA: ") + SDL_GetError());
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < h; ++row) {
        std::memcpy(
            pixels.data() + static_cast<std::size_t>(row) * w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
            static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<TextureData>(w, h, std::move(pixels));
}

// The reverse of fromSurface; the caller owns the result and must free it.
SDL_Surface* toSurface(const TextureData& image) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("Image surface could not be made: ") + SDL_GetError());
    }
    // A compressed image that does not hold its pixels now gives a decoded copy.
    const std::vector<std::uint8_t> decoded =
        image.hasPixels() ? std::vector<std::uint8_t>() : image.decodePixels();
    // Points either into the image or into `decoded`, so that vector has to live until the copy is
    // done.
    const std::uint8_t* pixels = image.hasPixels() ? image.pixels().data() : decoded.data();
    SDL_LockSurface(surface);
    for (int row = 0; row < image.height(); ++row) {
        std::memcpy(
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch,
            pixels + static_cast<std::size_t>(row) * image.width() * 4,
            static_cast<std::size_t>(image.width()) * 4);
    }
    SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace

TextureDataPtr ImageDecoder::decodeImage(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        throw std::runtime_error("Image data is empty");
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        throw std::runtime_error("Image data is too large");
    }
    checkPngHeader(data, size);
    // Images are decoded on worker threads too: the image library sets itself up once, before any of
    // them decodes.
    static const int formats = IMG_Init(IMG_INIT_PNG);
    (void)formats;
    SDL_RWops* ops = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (ops == nullptr) {
        throw std::runtime_error(std::string("Image data cannot be read: ") + SDL_GetError());
    }
    // PNG alone: the image library is not left to guess among the other formats it knows.
    SDL_Surface* surface = IMG_LoadPNG_RW(ops);
    SDL_RWclose(ops);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("Image could not be decoded: ") + IMG_GetError());
    }
    return fromSurface(surface);
}

TextureDataPtr ImageDecoder::decodeAtf(const std::uint8_t* data, std::size_t size) {
    // The qualification is needed: inside the class, a plain decodeAtf would find the member
    // overloads.
    AtfImage image = platform::decodeAtf(data, size);
    return std::make_shared<TextureData>(image.width, image.height, std::move(image.rgba));
}

namespace {
// Runs `decode` and puts the owner before the message of a runtime_error, as in "Texture atlas
// 'A': Image data is empty". Exceptions of other kinds pass through unchanged.
template <class Decode>
TextureDataPtr decodeOwned(const std::string& owner, Decode decode) {
    try {
        return decode();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(owner + ": " + e.what());
    }
}
}  // namespace

TextureDataPtr ImageDecoder::decodeImage(const std::string& owner, const std::uint8_t* data,
                                         std::size_t size) {
    return decodeOwned(owner, [&] { return decodeImage(data, size); });
}

TextureDataPtr ImageDecoder::decodeAtf(const std::string& owner, const std::uint8_t* data, std::size_t size) {
    return decodeOwned(owner, [&] { return decodeAtf(data, size); });
}

TextureDataPtr ImageDecoder::decode(const std::uint8_t* data, std::size_t size) {
    // Null or shorter input fails the test before a byte is read and goes on to decodeImage, which
    // reports empty data.
    if (data != nullptr && size >= 3 && data[0] == 'A' && data[1] == 'T' && data[2] == 'F') {
        return decodeAtf(data, size);
    }
    return decodeImage(data, size);
}

void ImageDecoder::savePng(const TextureData& image, const std::string& path) {
    SDL_Surface* surface = toSurface(image);
    const int result = IMG_SavePNG(surface, path.c_str());
    // Released before the result is checked, so the error path does not leak it.
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("PNG " + path + " could not be written: " + IMG_GetError());
    }
}

std::vector<std::uint8_t> ImageDecoder::encodePng(const TextureData& image) {
    SDL_Surface* surface = toSurface(image);
    std::vector<std::uint8_t> out;
    // SDL has no growing memory stream: write into a buffer with room for uncompressed PNG blocks.
    const std::size_t capacity =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4 +
        static_cast<std::size_t>(image.height()) * 8 + 4096;
    // For a 64 by 64 image this is 16384 + 512 + 4096 = 20992 bytes.
    out.resize(capacity);
    SDL_RWops* mem = SDL_RWFromMem(out.data(), static_cast<int>(capacity));
    // The 0 keeps the stream open, because its position afterwards gives the encoded length.
    const int result = IMG_SavePNG_RW(surface, mem, 0);
    const Sint64 written = SDL_RWtell(mem);
    SDL_RWclose(mem);
    SDL_FreeSurface(surface);
    if (result != 0 || written <= 0) {
        throw std::runtime_error(std::string("PNG could not be encoded: ") + IMG_GetError());
    }
    // Cuts the unused room off the end.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

}  // namespace platform
