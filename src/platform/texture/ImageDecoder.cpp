/*
 * Turns encoded image bytes into RGBA texture data and writes such data back as PNG, with SDL
 * surfaces as the step between. Bytes given to decode() are routed by their first three
 * characters, either to the ATF codec or to SDL_image and then fromSurface. The overloads that
 * take an owner run the plain ones and only extend the error message. Both PNG writers go through
 * toSurface and must free the surface it returns.
 */
#include "platform/texture/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "platform/atf/AtfCodec.h"

namespace platform {

namespace {

// Takes ownership of `surface`, which must not be null, and copies its pixels into a tightly
// packed vector.
TextureDataPtr fromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below so that a failed conversion releases it too.
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("Image could not be converted to RGBA: ") + SDL_GetError());
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the pitch may include padding. Three pixels take 12 bytes; with a
    // pitch of 16, row 2 starts at byte 32 in the surface but at byte 24 in the vector.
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
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        throw std::runtime_error("Image data is too large");
    }
    // Images are decoded on worker threads too: the image library sets itself up once, before any of
    // them decodes.
    static const int formats = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)formats;
    // The stream reads straight from `data` without copying; the bytes must stay valid until
    // loading ends.
    SDL_RWops* ops = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (ops == nullptr) {
        throw std::runtime_error(std::string("Image data cannot be read: ") + SDL_GetError());
    }
    // The 1 makes SDL_image close the stream, whether or not the load succeeds.
    SDL_Surface* surface = IMG_Load_RW(ops, 1);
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
