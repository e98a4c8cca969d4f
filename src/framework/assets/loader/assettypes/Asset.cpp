/*
 * Holds what the asset kinds share: plain text loading, telling XML from image entries, converting
 * XML to UTF-8, and decoding an image with its result or fault reported. For image kinds, load()
 * leads to decodeImage(), directly or through decodeImageWithXml(), which hands a decode function
 * to the shared imageDecoder and finishes in a callback. Work done ahead enters by setPrepared()
 * before load() and takes the same route, so success and failure are reported alike. The callbacks
 * point into the asset and its _bytes, which must therefore outlive the decoding.
 */
#include "framework/assets/loader/assettypes/Asset.h"

#include <iostream>
#include <stdexcept>

#include "platform/texture/ImageDecoder.h"

double Asset::scaleFactor = 1;

Asset::ImageDecoderFunction Asset::imageDecoder = &Asset::decodeImageAtOnce;
bool Asset::decodeTexturesWhileLoading = false;
std::function<void(platform::TextureData&)> Asset::textureUploader;

void Asset::decodeImageAtOnce(ImageDecode decode, DecodeDone onDecoded, DecodeFailed onFailed) {
    platform::TextureDataPtr image;
    try {
        // Only the decoding is inside the try; what onDecoded throws goes to the caller and is not
        // reported as a bad image.
        image = decode();
    } catch (const std::exception& e) {
        if (onFailed) {
            onFailed(e.what());
        }
        return;
    }
    if (onDecoded) {
        onDecoded(std::move(image));
    }
}

Asset::Asset(AssetData data, std::vector<ByteList> bytes)
    : _data(std::move(data)), _bytes(std::move(bytes)) {}

void Asset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    const ByteList empty;
    // Without entries the text is an empty string, and the asset still counts as loaded.
    const ByteList& first = _bytes.empty() ? empty : _bytes.front();
    _instance = std::string(first.begin(), first.end());
    if (_onLoaded) {
        _onLoaded();
    }
}

void Asset::dispose() {
    _instance.reset();
}

void Asset::setPrepared(std::any prepared, std::exception_ptr failure) {
    _prepared = std::move(prepared);
    _prepareFailure = std::move(failure);
}

std::any Asset::prepareImageWithXml(const AssetData& /*data*/, std::vector<ByteList>& bytes) {
    // The empty result makes takePrepared() return false, and pickXml() then throws the error that
    // names the asset.
    if (bytes.size() < 2) {
        return {};  // load() says what is wrong
    }
    // Has to choose as pickXml() does, or the image decoded ahead would come from the other entry.
    const ByteList& image = byteArrayStartsWith(bytes[0], '<') ? bytes[1] : bytes[0];
    return platform::ImageDecoder::decodeImage(image.data(), image.size());
}

bool Asset::byteArrayStartsWith(const ByteList& bytes, char character) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    if (n >= 4 && ((bytes[0] == 0x00 && bytes[1] == 0x00 && bytes[2] == 0xFE && bytes[3] == 0xFF) ||
                   (bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0x00 && bytes[3] == 0x00))) {
        i = 4;
    } else if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        i = 3;
    } else if (n >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
        i = 2;
    }
    // Skipping zero bytes lets one test serve wide encodings: for FE FF 00 3C the mark moves i to
    // 2, the 00 is skipped and 3C matches "<". Tabs are not skipped, and input that runs out gives
    // false.
    while (i < n && (bytes[i] == 0 || bytes[i] == 10 || bytes[i] == 13 || bytes[i] == 32)) {
        ++i;
    }
    return i < n && bytes[i] == static_cast<std::uint8_t>(character);
}

namespace {
// Appends one code point as one to four bytes, the lead byte carrying the high bits and each
// further byte six more. U+00E9 gives C3 A9, and U+20AC gives E2 82 AC.
void appendUtf8(ByteList& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

ByteList Asset::xmlText(const ByteList& bytes) {
    const std::size_t n = bytes.size();
    if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return ByteList(bytes.begin() + 3, bytes.end());
    }
    const bool be = n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    // FF FE 00 00 is the UTF-32 mark, not UTF-16; such an entry is returned unchanged, like one
    // without a mark.
    const bool le =
        n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE && !(n >= 4 && bytes[2] == 0 && bytes[3] == 0);
    if (!be && !le) {
        return bytes;
    }
    ByteList out;
    out.reserve(n);
    // Starts after the two-byte mark; an odd last byte is dropped.
    for (std::size_t i = 2; i + 1 < n; i += 2) {
        std::uint32_t unit = be ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < n) {
            const std::uint32_t low =
                be ? (bytes[i + 2] << 8 | bytes[i + 3]) : (bytes[i + 3] << 8 | bytes[i + 2]);
            if (low >= 0xDC00 && low < 0xE000) {
                // Joins a surrogate pair: D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex. The
                // extra step of i skips the low half.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

void Asset::pickXml(const ByteList*& xml, const ByteList*& other) const {
    if (_bytes.size() < 2) {
        throw std::runtime_error("Asset \"" + _data.id + "\" of type \"" + _data.type +
                                 "\" needs two entries, has " + std::to_string(_bytes.size()));
    }
    // Only the first entry is tested; if it does not start with "<", the second is taken as the
    // XML unseen. Both pointers refer into _bytes, which must not change while they are in use.
    if (byteArrayStartsWith(_bytes[0], '<')) {
        xml = &_bytes[0];
        other = &_bytes[1];
    } else {
        xml = &_bytes[1];
        other = &_bytes[0];
    }
}

void Asset::decodeImage(const ByteList& bytes, std::size_t entryIndex, MakeFromImage makeInstance) {
    // Copied into the failure callback, which may run after this function has returned.
    const std::string entry = entryIndex < _data.paths.size() ? _data.paths[entryIndex] : std::string("?");
    auto onFailed = [this, entry](const std::string& reason) {
        reportFailure("Asset loading stopped: the image " + entry + " of asset \"" + _data.id +
                      "\" cannot be decoded: " + reason);
    };
    // The decoder may report in a later frame, outside the loader: a refusal is reported here, so that it
    // stops the loading without leaving the frame loop.
    auto onDecoded = [this, makeInstance = std::move(makeInstance)](platform::TextureDataPtr image) {
        try {
            makeInstance(std::move(image));
        } catch (const std::exception& e) {
            reportFailure("Asset loading stopped at asset \"" + _data.id + "\": " + e.what());
            return;
        }
        // Called outside the try, so an exception from the completion callback is not taken for
        // refused data. makeInstance has to have set _instance by now, because the listener may
        // use it.
        if (_onLoaded) {
            _onLoaded();
        }
    };
    // An imageDecoder that was set to an empty function falls back to decoding at once.
    const auto decoder = imageDecoder ? imageDecoder : ImageDecoderFunction(&Asset::decodeImageAtOnce);
    // Decoded ahead, the image (or its fault) is reported the way a decoding would report it.
    ImageDecode decode;
    platform::TextureDataPtr prepared;
    try {
        if (takePrepared(prepared)) {
            // The finished image still goes through the decoder, which decides when to report it.
            decode = [prepared]() { return prepared; };
        }
    } catch (const std::exception& e) {
        // The stored fault is thrown again from within the decoding, so it reaches onFailed with
        // the entry and asset named.
        decode = [reason = std::string(e.what())]() -> platform::TextureDataPtr {
            throw std::runtime_error(reason);
        };
    }
    if (!decode) {
        // Refers to the caller's bytes without copying them; they must stay in place until the
        // decoder has run this.
        decode = [&bytes]() { return platform::ImageDecoder::decodeImage(bytes.data(), bytes.size()); };
    }
    decoder(std::move(decode), std::move(onDecoded), onFailed);
}

void Asset::reportFailure(const std::string& message) const {
    if (_onFailed) {
        _onFailed(message);
    } else {
        std::cerr << message << std::endl;
    }
}

void Asset::decodeImageWithXml(MakeFromImageAndXml makeInstance) {
    const ByteList* xml = nullptr;
    const ByteList* image = nullptr;
    pickXml(xml, image);
    // Finds which path belongs to the image, so that a failure names the right entry.
    const std::size_t imageIndex = image == &_bytes[0] ? 0 : 1;
    // The XML is converted only once the image is decoded, and the UTF-8 copy lasts just for the
    // makeInstance call.
    decodeImage(*image, imageIndex,
                [xml, makeInstance = std::move(makeInstance)](platform::TextureDataPtr decoded) {
                    makeInstance(std::move(decoded), xmlText(*xml));
                });
}
