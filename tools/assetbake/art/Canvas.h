#pragma once
// A Cairo drawing surface that turns into a baker Image (straight RGBA).
#include <cairo.h>

#include <string>

#include "BakeTypes.h"

namespace assetbake {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Flushes the drawing and converts Cairo's premultiplied ARGB32 to straight RGBA.
    Image toImage(const std::string& name) const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

}  // namespace assetbake
