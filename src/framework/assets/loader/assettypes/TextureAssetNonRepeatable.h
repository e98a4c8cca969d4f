#pragma once
// One encoded image (PNG) as a texture without wrapping, at Asset::scaleFactor; completes when the image
// has been decoded.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/texture/Texture.h"

class TextureAssetNonRepeatable : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    void dispose() override;
    platform::Texture* texture() const { return instanceAs<platform::Texture>(); }
};
