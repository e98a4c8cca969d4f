#include "framework/assets/loader/assettypes/TextureFontAsset.h"

#include <iostream>

void TextureFontAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    const ByteList* xml = nullptr;
    const ByteList* image = nullptr;
    pickXml(xml, image);
    const std::size_t imageIndex = image == &_bytes[0] ? 0 : 1;
    decodeImage(*image, imageIndex, [this, xml](platform::TextureDataPtr decoded) {
        const ByteList text = xmlText(*xml);
        std::cerr << "TExtureFont " << _data.id << std::endl;
        _instance = std::make_shared<platform::BitmapFont>(_data.id, std::move(decoded), text.data(),
                                                           text.size(), 1.0f);
        if (_onLoaded) {
            _onLoaded();
        }
    });
}

void TextureFontAsset::dispose() {
    _instance.reset();
}
