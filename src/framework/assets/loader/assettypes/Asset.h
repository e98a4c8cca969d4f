#pragma once
// Base of every asset kind: turns the bytes of its archive entries into the object the game uses.
// The base kind itself keeps the first entry as UTF-8 text.
//
// load(onLoaded) calls onLoaded exactly once when the asset is ready: at once for the kinds that need
// no decoding, later (from the image decoder) for the kinds that decode an image. A fault found inside
// load() throws std::runtime_error naming the asset and the fault; an image that cannot be decoded, or
// data refused once the image is decoded, is logged (naming the asset) and never completes.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/data/AssetData.h"
#include "platform/texture/TextureData.h"

using ByteList = std::vector<std::uint8_t>;

class Asset {
public:
    // 1 / the chosen image folder's scale factor; every image-based texture and atlas uses it.
    static double scaleFactor;
    static double fontFactor() { return scaleFactor == 1 ? 2 : 1; }

    // Decodes an encoded image (PNG) and reports later through onDecoded, or through onFailed with the
    // reason when it cannot. The start-up sets it to the runtime's decoder; by default images are decoded
    // at once.
    using DecodeDone = std::function<void(platform::TextureDataPtr)>;
    using DecodeFailed = std::function<void(const std::string&)>;
    using ImageDecoderFunction =
        std::function<void(ByteList bytes, DecodeDone onDecoded, DecodeFailed onFailed)>;
    static ImageDecoderFunction imageDecoder;
    static void decodeImageAtOnce(ByteList bytes, DecodeDone onDecoded, DecodeFailed onFailed);

    Asset(AssetData data, std::vector<ByteList> bytes);
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const AssetData& data() const { return _data; }
    // The loaded object, empty until loaded.
    const std::any& instance() const { return _instance; }
    bool isLoaded() const { return _instance.has_value(); }
    // The loaded object as the given type, or nullptr.
    template <class T>
    T* instanceAs() const {
        if (const auto* held = std::any_cast<std::shared_ptr<T>>(&_instance)) {
            return held->get();
        }
        return nullptr;
    }
    // The text of the base kind, or nullptr.
    const std::string* text() const { return std::any_cast<std::string>(&_instance); }

    virtual void load(std::function<void()> onLoaded);
    virtual void dispose();

protected:
    // Whether the bytes, after a byte-order mark and blank or zero bytes, start with the character.
    static bool byteArrayStartsWith(const ByteList& bytes, char character);
    // The XML text of an entry: UTF-8, or UTF-16 when a byte-order mark says so, as UTF-8 bytes.
    static ByteList xmlText(const ByteList& bytes);
    // Which of the two entries is the XML (the first when it starts with "<"); throws when there are
    // not two entries.
    void pickXml(const ByteList*& xml, const ByteList*& other) const;
    // Makes the instance from a decoded image; throws when the data is refused.
    using MakeFromImage = std::function<void(platform::TextureDataPtr image)>;
    using MakeFromImageAndXml = std::function<void(platform::TextureDataPtr image, const ByteList& xml)>;
    // Starts decoding the encoded image; once it is decoded, makes the instance and completes. An image
    // that cannot be decoded, or data that the instance refuses, gets one log line naming the asset and
    // the reason, and the asset never completes.
    void decodeImage(const ByteList& bytes, std::size_t entryIndex, MakeFromImage makeInstance);
    // The same for a two-entry kind: picks the XML and the image (see pickXml), decodes the image and
    // makes the instance from both, the XML as UTF-8 text.
    void decodeImageWithXml(MakeFromImageAndXml makeInstance);

    AssetData _data;
    std::vector<ByteList> _bytes;
    std::any _instance;
    std::function<void()> _onLoaded;

    friend class AssetTestAccess;
};
