#pragma once
// A picture of every image of an atlas with its name, for looking over the art.
#include <string>

#include "BakeTypes.h"

namespace assetbake {

// Writes a PNG of the atlas's images, each shrunk to fit a cell if needed, on a chequered ground.
// Throws std::runtime_error if the file cannot be written.
void writeContactSheet(const AtlasArt& art, const std::string& pngPath);

}  // namespace assetbake
