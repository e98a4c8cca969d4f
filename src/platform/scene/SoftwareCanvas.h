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
// A frame's quads are drawn by the worker threads side by side, each over its own band of rows and
// every quad in order, so the picture is the same as drawn by one thread. The picture and the scratch
// rows are kept from frame to frame: a warm frame allocates nothing.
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
    // One quad: its four corners in pixels (top-left, top-right, bottom-right, bottom-left of the image),
    // with texture coordinates into `image` and one colour for all four. The image's pixels must be
    // held.
    struct Quad {
        const DrawVertex* corners;
        const TextureData* image;
        bool additive;
    };
    // Draws the quads in order.
    void draw(const std::vector<Quad>& quads);
    void drawQuad(const DrawVertex* corners, const TextureData& image, bool additive);

    int width() const { return _width; }
    int height() const { return _height; }
    // Rows top to bottom, 4 bytes a pixel: R, G, B, A.
    const std::uint8_t* pixels() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }

private:
    // Rows [top, bottom) that one thread draws, with its scratch: per column of an upright quad, the
    // texel it starts from and the weight of the next one (0..128).
    struct Band {
        int top = 0;
        int bottom = 0;
        std::vector<int> columnTexel;
        std::vector<int> columnWeight;
    };
    void drawQuad(const Quad& quad, Band& band);
    void drawUpright(const Quad& quad, Band& band);
    void drawAffine(const Quad& quad, Band& band);

    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
    std::vector<Band> _bands;
};

}  // namespace platform
