#include "framework/assets/loader/assettypes/AtfTextureAtlasAsset.h"

#include <iostream>

void AtfTextureAtlasAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    const ByteList* xml = nullptr;
    const ByteList* atf = nullptr;
    pickXml(xml, atf);
    const ByteList text = xmlText(*xml);
    std::cerr << "TExtureAtlas " << _data.id << std::endl;
    _instance = std::shared_ptr<platform::TextureAtlas>(
        platform::TextureAtlas::fromAtfBytes(_data.id, atf->data(), atf->size(), text.data(), text.size(),
                                             static_cast<float>(Asset::scaleFactor)));
    if (_onLoaded) {
        _onLoaded();
    }
}

void AtfTextureAtlasAsset::dispose() {
    _instance.reset();
}
