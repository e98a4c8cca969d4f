#pragma once
// The asset repository: makes and loads the manifest's assets strictly one after another from the opened
// archive, through the asset kind bound to each type id, and then looks them up by id.
//
// Loading stops for good at the first fault - an entry the archive lacks or that is empty, a type id
// with no bound kind, data that a kind refuses, an image that cannot be decoded - with one log line that
// names the asset, the entry and the reason; onLoaded is then never called.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/assets/loader/IAssetArchive.h"
#include "framework/assets/loader/IAssetLoader.h"
#include "framework/assets/loader/IAssetRepository.h"
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/memory/TextHash.h"

class ZipAssetLoader final : public IAssetLoader, public IAssetRepository {
public:
    using AssetKind = std::function<std::unique_ptr<Asset>(AssetData, std::vector<ByteList>)>;

    ZipAssetLoader();
    ~ZipAssetLoader() override;

    // Keeps the opened archive until the last asset is loaded.
    void init(std::unique_ptr<IAssetArchive> zip);
    // Binds a type id to an asset kind; a later binding of the same id replaces the earlier one.
    void bindAssetTypeToAsset(const std::string& typeId, AssetKind assetType);
    template <class T>
    void bindAssetTypeToAsset(const std::string& typeId) {
        bindAssetTypeToAsset(typeId,
                             [](AssetData data, std::vector<ByteList> bytes) -> std::unique_ptr<Asset> {
                                 return std::make_unique<T>(std::move(data), std::move(bytes));
                             });
    }

    void load(std::vector<AssetData> descriptions, std::function<void(IAssetRepository&)> onLoaded) override;

    const std::vector<std::unique_ptr<Asset>>& list() const override { return _list; }
    Asset* getAsset(std::string_view id) const override;
    platform::Texture* getTexture(std::string_view id) const override;
    platform::TextureAtlas* getAtlas(std::string_view id) const override;
    platform::Sound* getSound(std::string_view id) const override;
    void dispose() override;

    bool hasArchive() const { return _zip != nullptr; }
    // Why loading stopped, empty while it has not.
    const std::string& failure() const { return _failure; }
    bool isComplete() const { return _complete; }

private:
    void pump();
    void assetDone(std::size_t index);
    void fail(const std::string& message);
    void finish();

    std::unique_ptr<IAssetArchive> _zip;
    std::unordered_map<std::string, AssetKind> _types;
    std::unordered_map<std::string, Asset*, platform::TextHash, std::equal_to<>> _lookup;
    std::vector<std::unique_ptr<Asset>> _list;

    std::vector<AssetData> _queue;
    std::function<void(IAssetRepository&)> _onLoaded;
    std::size_t _next = 0;
    bool _waiting = false;
    bool _pumping = false;
    bool _complete = false;
    std::string _failure;
};
