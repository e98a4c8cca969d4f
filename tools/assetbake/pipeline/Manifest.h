#pragma once
// The asset manifest (AssetsMeta.json) that lies beside the archive.
#include <string>

namespace assetbake {

// The manifest the game ships with, as deterministic, indented UTF-8 JSON ending in a newline.
std::string makeManifestJson();

}  // namespace assetbake
