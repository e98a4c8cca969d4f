#pragma once
// A drawable image: a region of a TextureData with a logical size, a pivot and an optional trim frame.
//
// Logical size = pixel size / scale (an image made at scale 2 from a 64-pixel region is 32 units wide).
// An image component centres the texture on its node and then shifts it by minus the pivot, so a pivot
// of (-width / 2, 0) puts the image's left edge on the node. The pivot belongs to the texture: every
// node that shows it sees the same pivot.
//
// Trimmed atlas images: the region holds only the visible pixels and the frame (frameX, frameY,
// frameWidth, frameHeight, in pixels, frameX and frameY usually 0 or negative) gives the untrimmed image
// around them. The logical size is then the frame's size, and the region is drawn at (-frameX, -frameY)
// inside the frame.
#include <memory>
#include <string>

#include "platform/scene/Geometry.h"
#include "platform/texture/TextureData.h"

namespace platform {

class Texture {
public:
    // region: pixels of data. frame: the untrimmed frame in pixels relative to the region's top left;
    // pass a frame of width 0 for an untrimmed image. Throws std::invalid_argument when scale <= 0 or
    // the region leaves the image.
    Texture(TextureDataPtr data, Rect region, float scale, std::string name = "", Rect frame = {});

    // The whole image as one texture.
    static std::shared_ptr<Texture> fromData(TextureDataPtr data, float scale = 1, std::string name = "");

    const std::string& name() const { return _name; }
    float scale() const { return _scale; }
    // Logical size (the frame's size when trimmed).
    float width() const { return _width; }
    float height() const { return _height; }
    float pivotX = 0;
    float pivotY = 0;
    void setPivot(float x, float y) {
        pivotX = x;
        pivotY = y;
    }

    const TextureDataPtr& data() const { return _data; }
    // Source rectangle in pixels of data().
    const Rect& region() const { return _region; }
    // Where the region's top-left lies inside the logical image, in logical units (0, 0 untrimmed).
    float trimX() const { return _trimX; }
    float trimY() const { return _trimY; }

private:
    TextureDataPtr _data;
    Rect _region;
    float _scale;
    std::string _name;
    float _width;
    float _height;
    float _trimX = 0;
    float _trimY = 0;
};

}  // namespace platform
