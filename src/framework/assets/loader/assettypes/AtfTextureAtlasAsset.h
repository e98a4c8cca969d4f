#pragma once
// An atlas XML and an ATF file (either order) as a texture atlas at Asset::scaleFactor; completes at
// once. The atlas keeps the ATF file (taken over from the entry), not a copy of its pixels.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/texture/TextureAtlas.h"

class AtfTextureAtlasAsset : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    void dispose() override;
    platform::TextureAtlas* atlas() const { return instanceAs<platform::TextureAtlas>(); }

    // Work ahead: the ATF file checked and, where the renderer takes its copy at once, decoded.
    static std::any prepare(const AssetData& data, std::vector<ByteList>& bytes);

private:
    // The ATF entry of the two, taken over as the atlas's image.
    static platform::TextureDataPtr takeImage(const AssetData& data, std::vector<ByteList>& bytes);
};
