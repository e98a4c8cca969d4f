/*
 * Builds a bitmap font once decodeImageWithXml has the image and the XML text; the scale is a
 * fixed 1, so Asset::scaleFactor has no part here.
 */
#include "framework/assets/loader/assettypes/TextureFontAsset.h"

#include <iostream>

void TextureFontAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    decodeImageWithXml([this](platform::TextureDataPtr decoded, const ByteList& xml) {
        std::cerr << "TExtureFont " << _data.id << std::endl;
        _instance = std::make_shared<platform::BitmapFont>(_data.id, std::move(decoded), xml.data(),
                                                           xml.size(), 1.0f);
    });
}

void TextureFontAsset::dispose() {
    _instance.reset();
}
