/*
 * Leaves choosing the entries, decoding and completion to decodeImageWithXml and supplies only the
 * step that builds the atlas.
 */
#include "framework/assets/loader/assettypes/TextureAtlasAsset.h"

#include <iostream>

void TextureAtlasAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    // The XML text is a temporary that ends with this call, so no pointer to it may be kept.
    decodeImageWithXml([this](platform::TextureDataPtr decoded, const ByteList& xml) {
        std::cerr << "TExtureAtlas " << _data.id << std::endl;
        _instance = std::shared_ptr<platform::TextureAtlas>(new platform::TextureAtlas(
            _data.id, std::move(decoded), xml.data(), xml.size(), static_cast<float>(Asset::scaleFactor)));
    });
}

void TextureAtlasAsset::dispose() {
    _instance.reset();
}
