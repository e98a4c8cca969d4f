#include "framework/assets/loader/assettypes/AtfTextureAssetNonRepeatable.h"

#include <iostream>
#include <stdexcept>

#include "platform/texture/ImageDecoder.h"

void AtfTextureAssetNonRepeatable::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    if (_bytes.empty()) {
        throw std::runtime_error("Asset \"" + _data.id + "\" of type \"" + _data.type + "\" has no entry");
    }
    std::cerr << "TExture " << _data.id << std::endl;
    auto image = platform::ImageDecoder::decodeAtf(_bytes[0].data(), _bytes[0].size());
    _instance =
        platform::Texture::fromData(std::move(image), static_cast<float>(Asset::scaleFactor), _data.id);
    if (_onLoaded) {
        _onLoaded();
    }
}

void AtfTextureAssetNonRepeatable::dispose() {
    _instance.reset();
}
