/*
 * Owns a Cairo surface and its drawing context, and copies the finished drawing out as an image
 * with straight alpha.
 */
#include "art/Canvas.h"

#include <cstdint>

namespace assetbake {

// The surface must be declared before the context in the class, because members are initialized in
// declaration order and the context is created from the surface.
Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

Image Canvas::toImage(const std::string& name) const {
    cairo_surface_flush(_surface);
    Image img;
    img.name = name;
    img.width = _width;
    img.height = _height;
    img.rgba.resize(static_cast<size_t>(_width) * _height * 4);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    // Rows are stepped by Cairo's stride, which may be larger than width * 4, while the output is
    // tightly packed.
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = (p >> 24) & 0xff;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 0 && a != 255) {
                // Rounded division undoes the premultiplication: with a = 128 and r = 64, (64 *
                // 255 + 64) / 128 = 128. Alpha 0 is skipped to avoid dividing by zero.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            std::uint8_t* out = &img.rgba[(static_cast<size_t>(y) * _width + x) * 4];
            out[0] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
            out[1] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
            out[2] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return img;
}

}  // namespace assetbake
