/*
 * Works in three steps: readManifest copies the JSON into plain records, findImageFolder picks one
 * folder, and createAssetList puts that folder's path into the asset paths. The reading is strict
 * about keys and kinds of value, and each fault leaves through fail as an exception, so a caller
 * gets a whole list or none. Keys that are absent are not faults; their fields keep the defaults
 * of the record. The chosen folder is a pointer into the records, which createDataList therefore
 * keeps alive until the list is made.
 */
#include "framework/assets/data/JsonAssetDataList.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "framework/assets/loader/assettypes/Asset.h"

namespace {
using json = platform::JsonValue;

// Both bounds are allowed and are each other's inverse, so 1 / scaleFactor stays within the same
// range: a scale of 256 gives 1/256 and the other way round.
constexpr double MIN_FOLDER_SCALE = 1.0 / 256;
constexpr double MAX_FOLDER_SCALE = 256;

// The record comes first in the message and the fault after it, as in "Asset manifest: root is not
// an object".
[[noreturn]] void fail(const std::string& record, const std::string& what) {
    throw std::runtime_error("Asset manifest: " + record + " " + what);
}

// Returns its own argument, so a check can stand inside a loop header; the reference points into
// the caller's JSON and is valid only as long as that is.
const json& expectObject(const json& value, const std::string& record) {
    if (!value.isObject()) {
        fail(record, "is not an object");
    }
    return value;
}

// Copies one key of a JSON object onto a field, checking the kind of value.
void copyText(const json& value, const std::string& record, const std::string& key, std::string& out) {
    if (!value.isText()) {
        fail(record, "has a \"" + key + "\" that is not a text");
    }
    out = value.text();
}

void copyNumber(const json& value, const std::string& record, const std::string& key, double& out) {
    if (!value.isNumber()) {
        fail(record, "has a \"" + key + "\" that is not a number");
    }
    out = value.number();
}

void copyTexts(const json& value, const std::string& record, const std::string& key,
               std::vector<std::string>& out) {
    if (!value.isList()) {
        fail(record, "has a \"" + key + "\" that is not a list");
    }
    // Emptied first, so the field holds this list alone and nothing from an earlier copy.
    out.clear();
    for (const auto& item : value.elements()) {
        if (!item.isText()) {
            fail(record, "has a \"" + key + "\" entry that is not a text");
        }
        out.push_back(item.text());
    }
}

[[noreturn]] void unknownKey(const std::string& record, const std::string& key) {
    fail(record, "has the key \"" + key + "\", which it does not support");
}

// Copies every key of one asset object onto its record: "id", "type" and the record's own path key;
// any other key is refused.
template <class Record, class CopyPath>
void copyAsset(const json& item, const std::string& record, const std::string& pathKey, Record& asset,
               CopyPath copyPath) {
    // Driven by the keys present, not by the keys expected: an asset without "id" or "type" passes
    // and keeps an empty text there.
    for (const auto& [k, v] : item.members()) {
        if (k == pathKey) {
            copyPath(v, k);
        } else if (k == "id") {
            copyText(v, record, k, asset.id);
        } else if (k == "type") {
            copyText(v, record, k, asset.type);
        } else {
            unknownKey(record, k);
        }
    }
}

const std::vector<json>& expectArray(const json& value, const std::string& key) {
    if (!value.isList()) {
        fail("key \"" + key + "\"", "is not a list");
    }
    return value.elements();
}
}  // namespace

JsonAssetDataList::JsonAssetDataList(platform::JsonValue jsonData, double scaleFactor)
    : _json(std::move(jsonData)), _scaleFactor(scaleFactor) {}

// Goes through the root's keys in whatever order they come, which is why paths are not resolved
// here: the assets may be met before the folders or the wild card.
JsonAssetDataList::JsonAssetData JsonAssetDataList::readManifest() const {
    JsonAssetData data;
    expectObject(_json, "root");
    for (const auto& [key, value] : _json.members()) {
        if (key == "imageFolderWildCard") {
            copyText(value, "root", key, data.imageFolderWildCard);
        } else if (key == "imageFolders") {
            int index = 0;
            for (const auto& item : expectArray(value, key)) {
                // Folders are counted from 0, so the first one is reported as "image folder 0".
                const std::string record = "image folder " + std::to_string(index++);
                ImageFolder folder;
                for (const auto& [k, v] : expectObject(item, record).members()) {
                    if (k == "path") {
                        copyText(v, record, k, folder.path);
                    } else if (k == "scaleFactor") {
                        copyNumber(v, record, k, folder.scaleFactor);
                    } else if (k == "scaleDifference") {
                        copyNumber(v, record, k, folder.scaleDifference);
                    } else {
                        unknownKey(record, k);
                    }
                }
                data.imageFolders.push_back(std::move(folder));
            }
        } else if (key == "assets") {
            int index = 0;
            for (const auto& item : expectArray(value, key)) {
                std::string record = "asset " + std::to_string(index++);
                expectObject(item, record);
                // Adds the id to the label for later messages, giving for example asset 3 "hero".
                // An id that is not a text is left out here and refused by copyAsset.
                if (const json* id = item.find("id"); id && id->isText()) {
                    record += " \"" + id->text() + "\"";
                }
                const json* path = item.find("path");
                // A "path" of the wrong kind, such as a number, still counts as single, so
                // copyText can report it as not a text. An empty one does not: the asset is read
                // as a several-path one, where the key "path" is then refused.
                const bool single = path && !(path->isText() && path->text().empty());
                if (single) {
                    SingleAsset asset;
                    copyAsset(item, record, "path", asset, [&](const json& v, const std::string& k) {
                        copyText(v, record, k, asset.path);
                    });
                    data.singleAssets.push_back(std::move(asset));
                } else {
                    CompositeAsset asset;
                    copyAsset(item, record, "paths", asset, [&](const json& v, const std::string& k) {
                        copyTexts(v, record, k, asset.paths);
                    });
                    data.compositeAssets.push_back(std::move(asset));
                }
            }
        } else {
            unknownKey("root", key);
        }
    }
    return data;
}

// Returns the folder with the smallest distance to the selector, or null when there are none. With
// a selector of 2 and differences of 1, 2 and 4 the distances are 1, 0 and 2, so the second folder
// is chosen.
const JsonAssetDataList::ImageFolder* JsonAssetDataList::findImageFolder(const JsonAssetData& data) const {
    const ImageFolder* best = nullptr;
    double bestDistance = 0;
    for (const auto& folder : data.imageFolders) {
        const double distance = std::abs(_scaleFactor - folder.scaleDifference);
        // Strictly less, so the earlier folder wins a tie: with a selector of 2, differences of 1
        // and 3 are both 1 away and the first stays.
        if (!best || distance < bestDistance) {
            best = &folder;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<AssetData> JsonAssetDataList::createAssetList(const JsonAssetData& data,
                                                          const ImageFolder* folder) const {
    const std::string& wildCard = data.imageFolderWildCard;
    auto resolve = [&](const std::string& path, const std::string& id) {
        // find would report an empty wild card at position 0, and the folder's path would be put
        // in front of every asset path.
        if (wildCard.empty()) {
            return path;
        }
        const auto at = path.find(wildCard);
        if (at == std::string::npos) {
            return path;
        }
        // Folders are demanded only once a path really uses the wild card, so a manifest without
        // either is accepted.
        if (!folder) {
            fail("asset \"" + id + "\"",
                 "uses the image folder in \"" + path + "\" but the manifest has no image folders");
        }
        std::string resolved = path;
        resolved.replace(at, wildCard.size(), folder->path);
        return resolved;
    };

    std::vector<AssetData> list;
    list.reserve(data.singleAssets.size() + data.compositeAssets.size());
    for (const auto& single : data.singleAssets) {
        AssetData asset;
        asset.id = single.id;
        asset.type = single.type;
        asset.paths.push_back(resolve(single.path, single.id));
        list.push_back(std::move(asset));
    }
    // Several-path assets follow all the single ones, whatever their order in the manifest; within
    // each group the manifest order is kept.
    for (const auto& composite : data.compositeAssets) {
        AssetData asset;
        asset.id = composite.id;
        asset.type = composite.type;
        for (const auto& path : composite.paths) {
            asset.paths.push_back(resolve(path, composite.id));
        }
        list.push_back(std::move(asset));
    }
    return list;
}

std::vector<AssetData> JsonAssetDataList::createDataList() {
    const JsonAssetData data = readManifest();
    const ImageFolder* folder = findImageFolder(data);
    if (folder) {
        // Images of the folder are drawn at 1 / scaleFactor: a scale far from 1 (or one whose inverse is
        // not even a finite number) would leave every image invisible or endless.
        if (!(folder->scaleFactor >= MIN_FOLDER_SCALE && folder->scaleFactor <= MAX_FOLDER_SCALE)) {
            // The range test is negated as a whole so that a NaN is refused too. A folder that
            // names no scale factor has 0 and also ends here, but only if it is the chosen one.
            std::ostringstream value;
            value << folder->scaleFactor;
            fail("image folder \"" + folder->path + "\"",
                 "has a \"scaleFactor\" of " + value.str() + ", which is not between 1/256 and 256");
        }
        // A scale factor of 2 gives 0.5. Without any folder the earlier value is left as it was.
        Asset::scaleFactor = 1.0 / folder->scaleFactor;
    }
    return createAssetList(data, folder);
}
