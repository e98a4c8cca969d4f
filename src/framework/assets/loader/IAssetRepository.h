#pragma once
// The loaded assets, looked up by manifest id.
#include <memory>
#include <string_view>
#include <vector>

class Asset;
namespace platform {
class Texture;
class TextureAtlas;
class Sound;
}  // namespace platform

class IAssetRepository {
public:
    virtual ~IAssetRepository() = default;
    // The assets in the order they were made.
    virtual const std::vector<std::unique_ptr<Asset>>& list() const = 0;
    // The asset of that id, or nullptr. Lookups allocate nothing, whatever the id's length.
    virtual Asset* getAsset(std::string_view id) const = 0;
    // The asset's instance as a texture, an atlas or a decoded sound; nullptr when there is none.
    virtual platform::Texture* getTexture(std::string_view id) const = 0;
    virtual platform::TextureAtlas* getAtlas(std::string_view id) const = 0;
    virtual platform::Sound* getSound(std::string_view id) const = 0;
    virtual void dispose() = 0;
};
