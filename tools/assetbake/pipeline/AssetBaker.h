#pragma once
// Turns the drawn atlases, the baked fonts and the encoded sounds into the archive and manifest.
#include <cstdint>
#include <string>
#include <vector>

#include "BakeTypes.h"
#include "pipeline/FontBaker.h"

namespace assetbake {

struct BakeInputs {
    std::vector<AtlasArt> atlases;
    std::vector<SoundClip> sounds;
    std::vector<FontSpec> fonts;
};

struct AtlasSummary {
    std::string id;
    int width = 0;
    int height = 0;
    bool dxt1 = false;
    std::size_t images = 0;
};

struct BakeOutput {
    std::vector<std::uint8_t> archive;  // Assets.obb
    std::string manifest;               // AssetsMeta.json
    std::vector<AtlasSummary> atlases;
    std::vector<std::string> warnings;  // art or sounds not made yet
};

class AssetBaker {
public:
    // Bakes every entry of the manifest, in catalog order. An atlas without art becomes an empty
    // 1 x 1 sheet and a sound not made yet a short silence, each with a warning, so the archive is
    // always complete. Art or sounds under ids the game does not load, given twice, or malformed
    // throw std::invalid_argument; fonts must be the game's two.
    static BakeOutput bake(const BakeInputs& inputs);

    // Writes Assets.obb and AssetsMeta.json into outDir (made if missing), each through a temporary
    // file renamed into place. Throws std::runtime_error when a file cannot be written.
    static void writeFiles(const BakeOutput& output, const std::string& outDir);
};

}  // namespace assetbake
