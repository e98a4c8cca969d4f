#pragma once
// Packs one atlas's images into a power-of-two sheet and encodes it as ATF with its atlas XML.
//
// Each image is trimmed to the bounding box of its visible (alpha > 0) pixels when that makes it
// smaller, unless it asks to keep its margin (Image::keepMargin); a trimmed image keeps its untrimmed canvas in frameX/frameY (minus the trimmed left and
// top) and frameWidth/frameHeight. Every image gets a border of at least BORDER pixels of its own,
// and each packed cell starts and ends on the 4 x 4 block grid, so no DXT block mixes two images.
// The border repeats the image's outermost pixels on its untrimmed sides (so filtering at an opaque
// edge stays that colour) and is transparent on trimmed ones. A sheet whose images are all opaque
// is stored as DXT1, any other as DXT5.
#include <cstdint>
#include <string>
#include <vector>

#include "BakeTypes.h"
#include "platform/atf/AtfCodec.h"

namespace assetbake {

struct PackedImage {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool trimmed = false;
    int frameX = 0;
    int frameY = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

struct PackedAtlas {
    std::string id;
    int width = 0;
    int height = 0;
    platform::AtfFormat format = platform::AtfFormat::DXT5;
    std::vector<std::uint8_t> rgba;   // the sheet before compression
    std::vector<PackedImage> images;  // in the order the art gave them
    std::string xml;
    std::vector<std::uint8_t> atf;
};

class AtlasPacker {
public:
    static constexpr int BORDER = 2;
    static constexpr int MAX_SIDE = 4096;

    // Throws std::invalid_argument for bad art (an empty or repeated name, pixels that do not match
    // the size) and std::runtime_error when the images do not fit a MAX_SIDE sheet. An atlas
    // without images becomes a 1 x 1 transparent sheet with an empty list.
    static PackedAtlas pack(const AtlasArt& art);

    // The atlas XML for packed images (names escaped for XML).
    static std::string atlasXml(const std::string& atlasId, const std::vector<PackedImage>& images);
};

}  // namespace assetbake
