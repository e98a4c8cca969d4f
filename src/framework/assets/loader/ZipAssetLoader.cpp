/*
 * Turns a list of asset descriptions into loaded assets with one state machine, driven by pump().
 * load() fills the queue, pump() reads, makes and starts the asset at _next, and the asset's
 * callback comes back through assetDone() or assetFailed(). _waiting marks an asset that was
 * started and has not reported yet; _pumping keeps a callback that arrives inside the loop from
 * nesting a second one. Worker jobs use the archive but none of the loader's members, so the
 * archive is replaced or closed only after waitForWorkers().
 */
#include "framework/assets/loader/ZipAssetLoader.h"

#include <iostream>
#include <stdexcept>

#include "framework/assets/loader/assettypes/SoundAsset.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"

ZipAssetLoader::ZipAssetLoader() = default;

ZipAssetLoader::~ZipAssetLoader() {
    waitForWorkers();
}

void ZipAssetLoader::init(std::unique_ptr<IAssetArchive> zip) {
    // Jobs already submitted hold a raw pointer to the old archive, which the next assignment
    // destroys.
    waitForWorkers();
    _zip = std::move(zip);
}

void ZipAssetLoader::bindAssetTypeToAsset(const std::string& typeId, AssetKind assetType, Prepare prepare) {
    _types[typeId] = Kind{std::move(assetType), std::move(prepare)};
}

void ZipAssetLoader::prepareAhead(platform::WorkerPool* workers, int lookahead) {
    _workers = workers;
    // With workers the window is at least 1, so a lookahead of 0 or -3 becomes 1; without them it
    // is 0.
    _lookahead = workers != nullptr ? std::max(1, lookahead) : 0;
}

void ZipAssetLoader::waitForWorkers() {
    for (auto& fetched : _ahead) {
        // A slot is empty when its asset had no job or when pump() has already taken the result.
        if (fetched && fetched->valid()) {
            fetched->wait();
        }
    }
    _ahead.clear();
}

void ZipAssetLoader::scheduleAhead(std::size_t from) {
    if (_workers == nullptr || !_zip) {
        return;
    }
    _ahead.resize(_queue.size());
    // The window starts with the current asset itself: from 2 with a lookahead of 4 and 10 queued,
    // end is 7 and slots 2 to 6 are covered; with 5 queued, end is 5.
    const std::size_t end = std::min(_queue.size(), from + static_cast<std::size_t>(_lookahead) + 1);
    for (std::size_t i = from; i < end; ++i) {
        // Windows of successive calls overlap, so a filled slot already has its job.
        if (_ahead[i]) {
            continue;
        }
        auto kind = _types.find(_queue[i].type);
        if (kind == _types.end() || !kind->second.prepare) {
            continue;  // read and made in turn, on this thread
        }
        IAssetArchive* zip = _zip.get();
        // The job owns copies of the description and of prepare, and so does not depend on _queue
        // or _types while it runs.
        _ahead[i] = _workers->submit([zip, description = _queue[i], prepare = kind->second.prepare]() {
            Fetched fetched;
            for (std::size_t p = 0; p < description.paths.size(); ++p) {
                try {
                    auto entry = zip->entry(description.paths[p]);
                    if (!entry) {
                        fetched.failure = "the archive has no such entry";
                    } else if (entry->empty()) {
                        fetched.failure = "the entry is empty";
                    } else {
                        fetched.bytes.push_back(std::move(*entry));
                        continue;
                    }
                } catch (const std::exception& e) {
                    fetched.failure = e.what();
                }
                // The first bad path ends the job; pump() raises the fault when it reaches that
                // path in turn.
                fetched.failedPath = p;
                return fetched;
            }
            try {
                fetched.prepared = prepare(description, fetched.bytes);
            } catch (...) {
                // Kept as a value instead of leaving through the future, so that the asset is
                // still made and its own load() can raise the fault.
                fetched.prepareFailure = std::current_exception();
            }
            return fetched;
        });
    }
}

void ZipAssetLoader::load(std::vector<AssetData> descriptions,
                          std::function<void(IAssetRepository&)> onLoaded) {
    _queue = std::move(descriptions);
    _onLoaded = std::move(onLoaded);
    _next = 0;
    _waiting = false;
    _complete = false;
    _failure.clear();
    pump();
}

void ZipAssetLoader::pump() {
    if (_pumping) {
        return;
    }
    _pumping = true;
    while (!_waiting && _failure.empty() && _next < _queue.size()) {
        const std::size_t index = _next;
        const AssetData& description = _queue[index];
        std::string where = "asset \"" + description.id + "\"";
        try {
            if (!_zip) {
                throw std::runtime_error("no archive is open");
            }
            scheduleAhead(index);
            std::optional<Fetched> fetched;
            if (index < _ahead.size() && _ahead[index]) {
                // Blocks until the job is done, since this asset may not be overtaken by a later
                // one.
                fetched = _ahead[index]->get();
                _ahead[index].reset();
            }
            std::vector<ByteList> bytes;
            for (std::size_t p = 0; p < description.paths.size(); ++p) {
                const std::string& path = description.paths[p];
                std::cerr << "Attempting to load..." << path << std::endl;
                where = "asset \"" + description.id + "\", entry " + path;
                if (fetched) {
                    // Without a fault failedPath keeps the largest size_t value, which p never
                    // reaches.
                    if (p == fetched->failedPath) {
                        throw std::runtime_error(fetched->failure);
                    }
                    continue;
                }
                auto entry = _zip->entry(path);
                if (!entry) {
                    throw std::runtime_error("the archive has no such entry");
                }
                if (entry->empty()) {
                    throw std::runtime_error("the entry is empty");
                }
                bytes.push_back(std::move(*entry));
            }
            if (fetched) {
                bytes = std::move(fetched->bytes);
            }
            where = "asset \"" + description.id + "\"";
            auto kind = _types.find(description.type);
            if (kind == _types.end()) {
                throw std::runtime_error("no asset kind is bound to its type \"" + description.type + "\"");
            }
            std::unique_ptr<Asset> asset = kind->second.make(description, std::move(bytes));
            if (fetched) {
                asset->setPrepared(std::move(fetched->prepared), fetched->prepareFailure);
            }
            Asset* raw = asset.get();
            // The list owns the asset before its load starts, because a decoder may call back into
            // it after pump() has returned. When an id repeats, lookups find the later asset and
            // the earlier one stays alive here.
            _list.push_back(std::move(asset));
            _lookup[description.id] = raw;
            // Must be set before load(), which may report at once: assetDone() then clears it and
            // advances _next, its pump() returns at the _pumping test, and this loop goes on. Set
            // afterwards, the report would be ignored and loading would stall.
            _waiting = true;
            raw->setFailureListener([this, index](const std::string& message) { assetFailed(index, message); });
            raw->load([this, index]() { assetDone(index); });
        } catch (const std::exception& e) {
            fail("Asset loading stopped at " + where + ": " + e.what());
        }
    }
    _pumping = false;
    // An empty list gets here directly and completes inside load(). _pumping is already cleared,
    // so onLoaded may call init() and load() again.
    if (_failure.empty() && !_waiting && !_complete && _next >= _queue.size()) {
        finish();
    }
}

void ZipAssetLoader::assetDone(std::size_t index) {
    // If asset 3 reports twice, _next is already 4 at the second report, which is dropped.
    if (!_waiting || index != _next || !_failure.empty()) {
        return;  // a kind that reported twice, or after loading stopped
    }
    _waiting = false;
    _next = index + 1;
    pump();
}

void ZipAssetLoader::assetFailed(std::size_t index, const std::string& message) {
    if (!_waiting || index != _next || !_failure.empty()) {
        return;  // a kind that reported after loading stopped
    }
    fail(message);
}

void ZipAssetLoader::fail(const std::string& message) {
    // A non-empty _failure ends the loop in pump() and makes later reports from assets count for
    // nothing.
    _failure = message;
    _waiting = false;
    waitForWorkers();  // nothing reads the archive any more
    std::cerr << message << std::endl;
    if (_onFailed) {
        _onFailed(message);
    }
}

void ZipAssetLoader::finish() {
    _complete = true;
    waitForWorkers();
    if (_zip) {
        _zip->close();
        _zip.reset();
    }
    _queue.clear();
    // Moved out before the call, so a load() started by the callback can store its own without
    // replacing the function being run.
    auto onLoaded = std::move(_onLoaded);
    _onLoaded = nullptr;
    if (onLoaded) {
        onLoaded(*this);
    }
}

// Finds an asset from the moment it is made; until it has loaded, the typed getters return nullptr
// because its instance is still empty.
Asset* ZipAssetLoader::getAsset(std::string_view id) const {
    auto it = _lookup.find(id);
    return it == _lookup.end() ? nullptr : it->second;
}

platform::Texture* ZipAssetLoader::getTexture(std::string_view id) const {
    Asset* asset = getAsset(id);
    return asset ? asset->instanceAs<platform::Texture>() : nullptr;
}

platform::TextureAtlas* ZipAssetLoader::getAtlas(std::string_view id) const {
    Asset* asset = getAsset(id);
    return asset ? asset->instanceAs<platform::TextureAtlas>() : nullptr;
}

platform::Sound* ZipAssetLoader::getSound(std::string_view id) const {
    Asset* asset = getAsset(id);
    return asset ? asset->instanceAs<platform::Sound>() : nullptr;
}

void ZipAssetLoader::dispose() {
    for (auto& asset : _list) {
        // Skips assets that never completed. The list and the lookup stay, so ids still resolve
        // afterwards.
        if (asset->isLoaded()) {
            asset->dispose();
        }
    }
}
