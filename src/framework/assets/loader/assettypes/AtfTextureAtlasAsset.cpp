/*
 * Builds an atlas from an XML and an ATF entry, with the image taken either from the work ahead or
 * on the spot. Both ways go through takeImage, so they give the same result.
 */
#include "framework/assets/loader/assettypes/AtfTextureAtlasAsset.h"

#include <iostream>

// Reads bytes[1] unchecked: prepare tests the count before calling, and load relies on pickXml to
// throw.
platform::TextureDataPtr AtfTextureAtlasAsset::takeImage(const AssetData& data,
                                                         std::vector<ByteList>& bytes) {
    ByteList& atf = byteArrayStartsWith(bytes[0], '<') ? bytes[1] : bytes[0];
    auto shared = std::make_shared<const ByteList>(std::move(atf));
    atf.clear();
    platform::TextureDataPtr image =
        platform::TextureData::fromAtf(std::move(shared), "Texture atlas '" + data.id + "'");
    if (Asset::decodeTexturesWhileLoading) {
        image->holdPixels();
    }
    return image;
}

std::any AtfTextureAtlasAsset::prepare(const AssetData& data, std::vector<ByteList>& bytes) {
    if (bytes.size() < 2) {
        return {};  // load() says what is wrong
    }
    return takeImage(data, bytes);
}

void AtfTextureAtlasAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    const ByteList* xml = nullptr;
    const ByteList* atf = nullptr;
    // Still picks correctly after prepare has emptied the ATF entry, because an empty entry does
    // not start with "<".
    pickXml(xml, atf);
    const ByteList text = xmlText(*xml);
    std::cerr << "TExtureAtlas " << _data.id << std::endl;
    platform::TextureDataPtr image;
    // A fault from the work ahead is rethrown here and leaves load as an exception, unlike in
    // decodeImage, which passes it to the failure callback.
    if (!takePrepared(image)) {
        image = takeImage(_data, _bytes);
    }
    auto atlas = std::make_shared<platform::TextureAtlas>(_data.id, image, text.data(), text.size(),
                                                          static_cast<float>(Asset::scaleFactor));
    if (Asset::textureUploader) {
        Asset::textureUploader(*image);
    }
    _instance = std::move(atlas);
    if (_onLoaded) {
        _onLoaded();
    }
}

void AtfTextureAtlasAsset::dispose() {
    _instance.reset();
}
