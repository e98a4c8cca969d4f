#pragma once
// Base of every asset kind: turns the bytes of its archive entries into the object the game uses.
// The base kind itself keeps the first entry as UTF-8 text.
//
// load(onLoaded) calls onLoaded exactly once when the asset is ready: at once for the kinds that need
// no decoding, later (from the image decoder) for the kinds that decode an image. A fault found inside
// load() throws std::runtime_error naming the asset and the fault; an image that cannot be decoded, or
// data refused once the image is decoded, never completes and is reported (naming the asset) to the
// failure listener, or logged when there is none.
//
// Work ahead: a kind whose load is slow defines
//     static std::any prepare(const AssetData& data, std::vector<ByteList>& bytes);
// which the repository runs on a worker thread while earlier assets still load (it may take entry bytes
// over). Its result, or what it threw, is handed to the asset before load(), which then uses it instead
// of doing that work itself; a fault it found is raised by load() just as if load() had found it.
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
    // The decoding itself: returns the image or throws what is wrong with it.
    using ImageDecode = std::function<platform::TextureDataPtr()>;
    using ImageDecoderFunction =
        std::function<void(ImageDecode decode, DecodeDone onDecoded, DecodeFailed onFailed)>;
    static ImageDecoderFunction imageDecoder;
    static void decodeImageAtOnce(ImageDecode decode, DecodeDone onDecoded, DecodeFailed onFailed);

    // Whether images made from compressed data decode their pixels while they load, for a renderer that
    // takes its copy at once (textureUploader); otherwise they keep the compressed data alone until they
    // are first drawn. Set by the start-up from the renderer it runs on.
    static bool decodeTexturesWhileLoading;
    // Makes the renderer's copy of a texture as soon as it is loaded (a GPU renderer); none by default.
    static std::function<void(platform::TextureData&)> textureUploader;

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

    // Told, instead of the log, why an asset that never completes stopped (set before load()).
    using LoadFailed = std::function<void(const std::string& message)>;
    void setFailureListener(LoadFailed onFailed) { _onFailed = std::move(onFailed); }

    // The result of the kind's work ahead (see prepare above), or what it threw.
    void setPrepared(std::any prepared, std::exception_ptr failure);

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
    // Why the asset never completes: to the failure listener, or the log.
    void reportFailure(const std::string& message) const;
    // The work ahead of the two-entry image kinds: the image decoded.
    static std::any prepareImageWithXml(const AssetData& data, std::vector<ByteList>& bytes);
    // Takes the prepared result over when there is one of that type (rethrowing what went wrong while it
    // was prepared); false when nothing was prepared.
    template <class T>
    bool takePrepared(T& out) {
        if (_prepareFailure) {
            std::exception_ptr failure = std::exchange(_prepareFailure, nullptr);
            std::rethrow_exception(failure);
        }
        if (auto* held = std::any_cast<T>(&_prepared)) {
            out = std::move(*held);
            _prepared.reset();
            return true;
        }
        return false;
    }

    AssetData _data;
    std::vector<ByteList> _bytes;
    std::any _instance;
    std::function<void()> _onLoaded;
    LoadFailed _onFailed;
    std::any _prepared;
    std::exception_ptr _prepareFailure;

    friend class AssetTestAccess;
};
