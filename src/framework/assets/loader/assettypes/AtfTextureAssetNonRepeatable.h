#pragma once
// One ATF file as a texture without wrapping, at Asset::scaleFactor; completes at once.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/texture/Texture.h"

class AtfTextureAssetNonRepeatable : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    void dispose() override;
    platform::Texture* texture() const { return instanceAs<platform::Texture>(); }
};
