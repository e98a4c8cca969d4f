#pragma once
// An atlas XML and an encoded image (either order) as a texture atlas at Asset::scaleFactor; completes
// when the image has been decoded.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/texture/TextureAtlas.h"

class TextureAtlasAsset : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    void dispose() override;
    // Work ahead: the image decoded.
    static std::any prepare(const AssetData& data, std::vector<ByteList>& bytes) {
        return prepareImageWithXml(data, bytes);
    }
    platform::TextureAtlas* atlas() const { return instanceAs<platform::TextureAtlas>(); }
};
