#pragma once
// The asset repository: makes and loads the manifest's assets strictly one after another from the opened
// archive, through the asset kind bound to each type id, and then looks them up by id.
//
// Loading stops for good at the first fault - an entry the archive lacks or that is empty, a type id
// with no bound kind, data that a kind refuses, an image that cannot be decoded (also when the decoder
// reports it in a later frame) - with one log line that names the asset, the entry and the reason;
// onLoaded is then never called, and the failure listener is told the same line.
//
// Given worker threads (prepareAhead), the slow part of the next few assets - reading their entries
// and their kind's work ahead (Asset::prepare) - runs on them while earlier assets still load. The
// assets are still made, logged, loaded and reported one after another in list order, and a fault
// in an asset further on is reported only when its turn comes, exactly as without the workers.
#include <any>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/assets/loader/IAssetArchive.h"
#include "framework/assets/loader/IAssetLoader.h"
#include "framework/assets/loader/IAssetRepository.h"
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/memory/TextHash.h"

namespace platform {
class WorkerPool;
}

class ZipAssetLoader final : public IAssetLoader, public IAssetRepository {
public:
    using AssetKind = std::function<std::unique_ptr<Asset>(AssetData, std::vector<ByteList>)>;
    using Prepare = std::function<std::any(const AssetData&, std::vector<ByteList>&)>;

    ZipAssetLoader();
    ~ZipAssetLoader() override;

    // Keeps the opened archive until the last asset is loaded.
    void init(std::unique_ptr<IAssetArchive> zip);
    // Binds a type id to an asset kind; a later binding of the same id replaces the earlier one.
    void bindAssetTypeToAsset(const std::string& typeId, AssetKind assetType, Prepare prepare = nullptr);
    template <class T>
    void bindAssetTypeToAsset(const std::string& typeId) {
        Prepare prepare;
        if constexpr (requires(const AssetData& d, std::vector<ByteList>& b) { T::prepare(d, b); }) {
            prepare = &T::prepare;
        }
        bindAssetTypeToAsset(
            typeId,
            [](AssetData data, std::vector<ByteList> bytes) -> std::unique_ptr<Asset> {
                return std::make_unique<T>(std::move(data), std::move(bytes));
            },
            std::move(prepare));
    }
    // Runs the reading and the work ahead of up to `lookahead` assets past the one loading on these
    // workers (none: everything on the calling thread, as by default).
    void prepareAhead(platform::WorkerPool* workers, int lookahead = 4);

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
    // Called once with that line when loading stops.
    void setFailureListener(std::function<void(const std::string& failure)> onFailed) {
        _onFailed = std::move(onFailed);
    }
    bool isComplete() const { return _complete; }

private:
    struct Kind {
        AssetKind make;
        Prepare prepare;
    };
    // What a worker read and prepared for one description.
    struct Fetched {
        std::vector<ByteList> bytes;
        std::size_t failedPath = static_cast<std::size_t>(-1);  // the path whose entry could not be had
        std::string failure;
        std::any prepared;
        std::exception_ptr prepareFailure;
    };
    void scheduleAhead(std::size_t from);
    void waitForWorkers();
    void pump();
    void assetDone(std::size_t index);
    void assetFailed(std::size_t index, const std::string& message);
    void fail(const std::string& message);
    void finish();

    std::unique_ptr<IAssetArchive> _zip;
    std::unordered_map<std::string, Kind> _types;
    platform::WorkerPool* _workers = nullptr;
    int _lookahead = 0;
    std::vector<std::optional<std::future<Fetched>>> _ahead;
    std::unordered_map<std::string, Asset*, platform::TextHash, std::equal_to<>> _lookup;
    std::vector<std::unique_ptr<Asset>> _list;

    std::vector<AssetData> _queue;
    std::function<void(IAssetRepository&)> _onLoaded;
    std::function<void(const std::string&)> _onFailed;
    std::size_t _next = 0;
    bool _waiting = false;
    bool _pumping = false;
    bool _complete = false;
    std::string _failure;
};
