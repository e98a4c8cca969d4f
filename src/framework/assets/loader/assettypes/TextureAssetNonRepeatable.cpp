/*
 * Hands its single entry to decodeImage with a maker that builds the texture; decodeImage then
 * reports completion, so load itself never calls onLoaded.
 */
#include "framework/assets/loader/assettypes/TextureAssetNonRepeatable.h"

#include <iostream>
#include <stdexcept>

void TextureAssetNonRepeatable::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    if (_bytes.empty()) {
        throw std::runtime_error("Asset \"" + _data.id + "\" of type \"" + _data.type + "\" has no entry");
    }
    // The maker uses this asset, which must stay alive until the decoder has reported.
    decodeImage(_bytes[0], 0, [this](platform::TextureDataPtr image) {
        std::cerr << "TExture " << _data.id << std::endl;
        _instance =
            platform::Texture::fromData(std::move(image), static_cast<float>(Asset::scaleFactor), _data.id);
    });
}

void TextureAssetNonRepeatable::dispose() {
    _instance.reset();
}
