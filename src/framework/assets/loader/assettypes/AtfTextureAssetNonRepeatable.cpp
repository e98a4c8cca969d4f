/*
 * Makes a texture straight from an ATF entry, without the image decoder, so onLoaded is called
 * from within load.
 */
#include "framework/assets/loader/assettypes/AtfTextureAssetNonRepeatable.h"

#include <iostream>
#include <stdexcept>

void AtfTextureAssetNonRepeatable::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    if (_bytes.empty()) {
        throw std::runtime_error("Asset \"" + _data.id + "\" of type \"" + _data.type + "\" has no entry");
    }
    std::cerr << "TExture " << _data.id << std::endl;
    // The texture keeps the ATF file (taken over from the entry), not a copy of its pixels.
    auto atf = std::make_shared<const ByteList>(std::move(_bytes[0]));
    // The entry keeps its place in the list but is now empty, so a second load would find no file
    // in it.
    _bytes[0].clear();
    auto image = platform::TextureData::fromAtf(std::move(atf), "Texture '" + _data.id + "'");
    if (Asset::decodeTexturesWhileLoading) {
        image->holdPixels();
    }
    _instance = platform::Texture::fromData(image, static_cast<float>(Asset::scaleFactor), _data.id);
    // The image was shared with the texture, not moved into it, because it is still needed here.
    // The upload precedes onLoaded, so the renderer has its turn before the next asset.
    if (Asset::textureUploader) {
        Asset::textureUploader(*image);
    }
    if (_onLoaded) {
        _onLoaded();
    }
}

void AtfTextureAssetNonRepeatable::dispose() {
    _instance.reset();
}
