/*
 * Reads the archive and the manifest within the call, turns the manifest into a list of assets,
 * then hands both to the loader held in G, whose callbacks report the end. A fault before the
 * hand-over goes through stop and returns at once; a later one reaches stop through the loader's
 * failure listener. The decoding hooks on Asset are static, so they are set before the load starts
 * and stay set after this code returns.
 */
#include "app/ZipAssetLoading.h"

#include <iostream>

#include "AssetsSound.h"
#include "Constants.h"
#include "G.h"
#include "app/ZipArchiveSource.h"
#include "framework/assets/data/JsonAssetDataList.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/assets/loader/assettypes/AtfTextureAssetNonRepeatable.h"
#include "framework/assets/loader/assettypes/AtfTextureAtlasAsset.h"
#include "framework/assets/loader/assettypes/SoundAsset.h"
#include "framework/assets/loader/assettypes/TextureAssetNonRepeatable.h"
#include "framework/assets/loader/assettypes/TextureAtlasAsset.h"
#include "framework/assets/loader/assettypes/TextureFontAsset.h"
#include "platform/archive/ZipArchive.h"
#include "platform/json/JsonValue.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GpuContext.h"
#include "platform/sound/SoundManager.h"

void ZipAssetLoading::stop(const std::string& message, const std::string& file, const Failed& onFailed,
                           bool logged) {
    // Kept before onFailed runs, so the callback can already read failure(). Nothing is halted
    // here: each caller in beginLoadingAssets has to return by itself.
    _failure = message;
    if (!logged) {
        std::cerr << message << std::endl;
    }
    if (onFailed) {
        onFailed(file);
    }
}

// The strings are the type ids an asset's manifest record may carry. Default, JSON and
// TrueTypeFont share the plain Asset kind. The binding has to be done before load, which receives
// assets known only by these ids.
void ZipAssetLoading::bindAssetTypes(ZipAssetLoader& loader) {
    loader.bindAssetTypeToAsset<Asset>("Default");
    loader.bindAssetTypeToAsset<SoundAsset>("Sound");
    loader.bindAssetTypeToAsset<TextureAssetNonRepeatable>("Texture");
    loader.bindAssetTypeToAsset<AtfTextureAssetNonRepeatable>("TextureATF");
    loader.bindAssetTypeToAsset<TextureAtlasAsset>("TextureAtlas");
    loader.bindAssetTypeToAsset<AtfTextureAtlasAsset>("TextureAtlasATF");
    loader.bindAssetTypeToAsset<Asset>("JSON");
    loader.bindAssetTypeToAsset<Asset>("TrueTypeFont");
    loader.bindAssetTypeToAsset<TextureFontAsset>("TextureFont");
}

void ZipAssetLoading::prepareSound() {
    platform::SoundManager* sound = G::sound();
    ZipAssetLoader* assets = G::assets();
    // Without a sound manager or a repository there is nothing to register, and loading still
    // completes.
    if (!sound || !assets) {
        return;
    }
    for (const auto& asset : assets->list()) {
        // The cast gives null for assets of other kinds, which skips them; a sound asset with
        // nothing decoded is passed over too.
        if (const auto* soundAsset = dynamic_cast<const SoundAsset*>(asset.get())) {
            if (auto decoded = soundAsset->sound()) {
                sound->addSound(soundAsset->data().id, decoded);
            }
        }
    }
    platform::SoundPlayer& tracks = sound->group("tracks");
    for (const char* id : {AssetsSound::BACKING, AssetsSound::MENUS}) {
        // An id that is not in the repository, or belongs to another kind of asset, gives null and
        // leaves that track out of the group.
        if (auto* track = dynamic_cast<SoundAsset*>(assets->getAsset(id))) {
            tracks.addSound(id, track->sound());
        }
    }
}

void ZipAssetLoading::beginLoadingAssets(platform::Stage& /*stage*/, std::function<void()> onComplete,
                                         Failed onFailed) {
    // The text is static and outlives a loading, so an earlier failure must be wiped before a new
    // start.
    _failure.clear();
    platform::Runtime* runtime = G::runtime();
    ZipAssetLoader* loader = G::assets();
    // G must hold both by now. No file is to blame here, so the name passed on is empty, and the
    // loading screen then shows its general sentence about the game's files.
    if (!runtime || !loader) {
        stop("Asset loading stopped: the runtime or the asset repository is not set up", "", onFailed);
        return;
    }

    // The archive, read whole.
    std::unique_ptr<platform::ZipArchive> zip;
    // Reading and opening share one try, so a missing file, one over the limit of 128 * 1048576 =
    // 134217728 bytes and one that is no valid ZIP all end in the same report.
    try {
        zip = platform::ZipArchive::open(
            runtime->readFileBesideProgram(Constants::RELATIVE_OBB_PATH, MAX_ARCHIVE_BYTES),
            Constants::RELATIVE_OBB_PATH);
    } catch (const std::exception& e) {
        stop(std::string("Asset loading stopped: the archive ") + Constants::RELATIVE_OBB_PATH +
                 " cannot be read: " + e.what(),
             Constants::RELATIVE_OBB_PATH, onFailed);
        return;
    }

    // The manifest, as JSON.
    platform::JsonValue manifest;
    try {
        manifest = platform::JsonValue::parse(
            runtime->readFileBesideProgram(Constants::RELATIVE_META_PATH, MAX_MANIFEST_BYTES));
    } catch (const platform::JsonError& e) {
        // Malformed text has its own handler ahead of the general one, so the log tells a damaged
        // manifest from one that could not be read.
        stop(std::string("Asset loading stopped: the manifest ") + Constants::RELATIVE_META_PATH +
                 " is not valid JSON: " + e.what(),
             Constants::RELATIVE_META_PATH, onFailed);
        return;
    } catch (const std::exception& e) {
        stop(std::string("Asset loading stopped: the manifest ") + Constants::RELATIVE_META_PATH +
                 " cannot be read: " + e.what(),
             Constants::RELATIVE_META_PATH, onFailed);
        return;
    }

    // Declared outside the try because the loader takes it at the end. Valid JSON can still lack a
    // key or hold a wrong kind of value, which is caught here.
    std::vector<AssetData> list;
    try {
        JsonAssetDataList dataList(std::move(manifest), FOLDER_SELECTOR);
        list = dataList.createDataList();
    } catch (const std::exception& e) {
        stop(std::string("Asset loading stopped: the manifest ") + Constants::RELATIVE_META_PATH +
                 " is wrong: " + e.what(),
             Constants::RELATIVE_META_PATH, onFailed);
        return;
    }

    // Images are reported by the runtime in a later frame (decoded there, or ahead on a worker).
    Asset::imageDecoder = [runtime](Asset::ImageDecode decode, Asset::DecodeDone onDecoded,
                                    Asset::DecodeFailed onFailed) {
        // The zero delay keeps the callbacks from running inside the call that asks for the image.
        // The inner onFailed belongs to that one image and hides the loading's own. The runtime is
        // captured as a pointer, so it must outlive the hook.
        runtime->setTimeout(
            0, [decode = std::move(decode), onDecoded = std::move(onDecoded),
                onFailed = std::move(onFailed)]() { Asset::decodeImageAtOnce(decode, onDecoded, onFailed); });
    };
    // A GPU renderer takes its copy of each atlas as soon as it is loaded, decoded on the workers while
    // the assets before it load; the software renderer decodes an atlas when it first draws it.
    platform::GpuContext& context = runtime->engine().context();
    // True only for a GPU renderer: with no renderer yet, or the software one, atlases are neither
    // decoded ahead nor uploaded here.
    const bool uploadAtOnce = context.renderer() != nullptr && !context.isSoftware();
    Asset::decodeTexturesWhileLoading = uploadAtOnce;
    // Cleared first, so that an uploader from an earlier loading cannot remain when this one does
    // not upload at once.
    Asset::textureUploader = nullptr;
    if (uploadAtOnce) {
        Asset::textureUploader = [&context](platform::TextureData& image) { context.upload(image); };
    }

    // An entry that cannot be had or an asset that is refused, now or in a later frame: the archive is
    // what is damaged.
    loader->setFailureListener([onFailed](const std::string& failure) {
        // The listener keeps its own copy of onFailed, since it can be called after this function
        // has returned. The loader has logged the line already, hence the flag.
        stop(failure, Constants::RELATIVE_OBB_PATH, onFailed, /*logged=*/true);
    });
    // The loader takes the archive over, leaving zip empty. The listener is set before this, so a
    // failure in any of the following steps can be reported.
    loader->init(std::make_unique<ZipArchiveSource>(std::move(zip)));
    loader->prepareAhead(&platform::WorkerPool::shared());
    bindAssetTypes(*loader);
    loader->load(std::move(list), [onComplete = std::move(onComplete)](IAssetRepository&) {
        std::cerr << "Assets are loaded and ready for use." << std::endl;
        // The sounds are registered before onComplete, so whatever it starts can already play
        // them.
        prepareSound();
        if (onComplete) {
            onComplete();
        }
    });
}
