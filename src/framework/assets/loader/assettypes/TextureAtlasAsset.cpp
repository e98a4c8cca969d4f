#include "framework/assets/loader/assettypes/TextureAtlasAsset.h"

#include <iostream>

void TextureAtlasAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    const ByteList* xml = nullptr;
    const ByteList* image = nullptr;
    pickXml(xml, image);
    const std::size_t imageIndex = image == &_bytes[0] ? 0 : 1;
    decodeImage(*image, imageIndex, [this, xml](platform::TextureDataPtr decoded) {
        const ByteList text = xmlText(*xml);
        std::cerr << "TExtureAtlas " << _data.id << std::endl;
        _instance = std::shared_ptr<platform::TextureAtlas>(new platform::TextureAtlas(
            _data.id, std::move(decoded), text.data(), text.size(), static_cast<float>(Asset::scaleFactor)));
        if (_onLoaded) {
            _onLoaded();
        }
    });
}

void TextureAtlasAsset::dispose() {
    _instance.reset();
}
