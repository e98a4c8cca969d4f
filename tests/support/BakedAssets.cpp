/*
 * Turns the baked manifest and archive into one loaded asset repository that the whole test
 * program shares. Both files are read whole into memory; the manifest gives the list of assets and
 * the archive gives their contents. The load runs once, on the first request, and has either
 * finished or thrown by the time it returns.
 */
#include "support/BakedAssets.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Constants.h"
#include "app/ZipArchiveSource.h"
#include "app/ZipAssetLoading.h"
#include "framework/assets/data/JsonAssetDataList.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "platform/archive/ZipArchive.h"
#include "platform/json/JsonValue.h"

namespace {

std::vector<std::uint8_t> readBaked(const char* relativePath) {
    const std::string path = std::string(BakedAssets::dataFolder()) + "/" + relativePath;
    // Opening at the end makes tellg() give the file's size for the buffer, so seekg(0) has to
    // come before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        throw std::runtime_error("The baked file " + path + " cannot be opened (are the assets baked?)");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw std::runtime_error("The baked file " + path + " cannot be read");
    }
    return bytes;
}

std::unique_ptr<ZipAssetLoader> load() {
    BakedAssets::useSilentDrivers();  // decoding the sounds opens the audio output
    auto loader = std::make_unique<ZipAssetLoader>();
    JsonAssetDataList manifest(platform::JsonValue::parse(readBaked(Constants::RELATIVE_META_PATH)),
                               ZipAssetLoading::FOLDER_SELECTOR);
    std::vector<AssetData> list = manifest.createDataList();
    loader->init(std::make_unique<ZipArchiveSource>(
        platform::ZipArchive::open(readBaked(Constants::RELATIVE_OBB_PATH), Constants::RELATIVE_OBB_PATH)));
    // The types are bound before load() starts, because the list is worked through inside that
    // call.
    ZipAssetLoading::bindAssetTypes(*loader);
    // Images are decoded at once here: the whole load completes inside load().
    const Asset::ImageDecoderFunction decoder = Asset::imageDecoder;
    Asset::imageDecoder = &Asset::decodeImageAtOnce;
    loader->load(std::move(list), [](IAssetRepository&) {});
    // The decoder is a static hook, so the one found before the load goes back in.
    Asset::imageDecoder = decoder;
    if (!loader->isComplete()) {
        throw std::runtime_error("The baked assets did not load: " + loader->failure());
    }
    return loader;
}

}  // namespace

ZipAssetLoader& BakedAssets::repository() {
    // If load() throws, the static stays unset and the next call tries the whole load again.
    static const std::unique_ptr<ZipAssetLoader> loader = load();
    return *loader;
}

const char* BakedAssets::dataFolder() {
    return CINDERHOLD_DATA_DIR;
}

void BakedAssets::useSilentDrivers() {
    // The final 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
