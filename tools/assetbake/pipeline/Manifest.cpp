/*
 * Builds the asset manifest from the lists in BakeCatalog: image folders first, then atlases,
 * fonts and sounds, each in catalog order.
 */
#include "pipeline/Manifest.h"

#include <nlohmann/json.hpp>

#include "pipeline/BakeCatalog.h"

namespace assetbake {

std::string makeManifestJson() {
    using Json = nlohmann::ordered_json;
    const std::string wildcard = "$";
    // The ordered JSON type keeps keys as inserted, so the order of the assignments below is the
    // order in the output.
    Json manifest;
    manifest["imageFolderWildCard"] = wildcard;
    manifest["imageFolders"] = Json::array({
        Json{{"path", "images\\1x"}, {"scaleFactor", 1.0}, {"scaleDifference", 0.0}},
        Json{{"path", BakeCatalog::IMAGE_FOLDER}, {"scaleFactor", 0.5}, {"scaleDifference", 3.0}},
    });
    Json assets = Json::array();
    for (const auto& id : BakeCatalog::atlasIds()) {
        assets.push_back(
            Json{{"paths", Json::array({wildcard + "\\" + id + ".atf", wildcard + "\\" + id + ".xml"})},
                 {"id", id},
                 {"type", "TextureAtlasATF"}});
    }
    for (const auto& id : BakeCatalog::fontIds()) {
        assets.push_back(
            Json{{"paths", Json::array({wildcard + "\\" + id + ".fnt", wildcard + "\\" + id + ".png"})},
                 {"id", id},
                 {"type", "TextureFont"}});
    }
    for (const auto& sound : BakeCatalog::sounds()) {
        // Sounds carry a single path, taken from the catalog without the wildcard.
        assets.push_back(Json{{"path", BakeCatalog::soundEntry(sound)}, {"id", sound.id}, {"type", "Sound"}});
    }
    manifest["assets"] = assets;
    return manifest.dump(2) + "\n";
}

}  // namespace assetbake
