#pragma once
// An atlas XML and an ATF file (either order) as a texture atlas at Asset::scaleFactor; completes at
// once.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/texture/TextureAtlas.h"

class AtfTextureAtlasAsset : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    void dispose() override;
    platform::TextureAtlas* atlas() const { return instanceAs<platform::TextureAtlas>(); }
};
