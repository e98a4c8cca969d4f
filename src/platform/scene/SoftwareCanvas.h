#pragma once
// The engine's quads drawn on the CPU into an RGBA picture: the drawing of headless runs and of
// machines without a GPU renderer.
//
// It draws what the software renderer drew before it, pixel for pixel where it can and a level or two
// of a channel apart where the two round differently:
// - an upright quad (edges along the axes, the way nearly every interface image is drawn) is copied
//   texel for texel when it is drawn at its own size, and filtered bilinearly when it is scaled;
// - any other quad (rotated or sheared) takes the nearest texel of each pixel's centre.
// A pixel belongs to a quad when its centre lies inside it. Straight-alpha blending; colours and alpha
// multiply the texel first; an additive quad adds its colour times its alpha.
//
// The picture and the scratch rows are kept from frame to frame: a warm frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DrawVertex;
class TextureData;

class SoftwareCanvas {
public:
    // Sizes the picture (allocating only when the size changes) and fills it with an opaque colour.
    void begin(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // Draws one quad: its four corners in pixels (top-left, top-right, bottom-right, bottom-left of the
    // image), with texture coordinates into `image` and one colour for all four. The image's pixels
    // must be held.
    void drawQuad(const DrawVertex* corners, const TextureData& image, bool additive);

    int width() const { return _width; }
    int height() const { return _height; }
    // Rows top to bottom, 4 bytes a pixel: R, G, B, A.
    const std::uint8_t* pixels() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }

private:
    struct Span;
    void drawUpright(const DrawVertex* corners, const TextureData& image, bool additive);
    void drawAffine(const DrawVertex* corners, const TextureData& image, bool additive);

    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
    // Per column of an upright scaled quad: the two texels and the weight of the second (0..256).
    std::vector<int> _columnTexel;
    std::vector<int> _columnWeight;
};

}  // namespace platform
