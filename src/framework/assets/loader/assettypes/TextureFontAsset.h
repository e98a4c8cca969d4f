#pragma once
// A bitmap-font XML and its PNG image (either order) as a bitmap font at scale 1; completes when the image
// has been decoded.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/texture/BitmapFont.h"

class TextureFontAsset : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    void dispose() override;
    // Work ahead: the image decoded.
    static std::any prepare(const AssetData& data, std::vector<ByteList>& bytes) {
        return prepareImageWithXml(data, bytes);
    }
    platform::BitmapFont* font() const { return instanceAs<platform::BitmapFont>(); }
};
