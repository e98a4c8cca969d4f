#pragma once
// Shared brushes of the world and interface art: colours, shapes, lettering and a seeded generator.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>

#include "BakeTypes.h"
#include "art/Canvas.h"
#include "art/Colour.h"
#include "art/Xorshift.h"

namespace assetbake::world {

using Rgba = Colour;

// Every picture that scatters things seeds its own generator.
class Rng : public Xorshift {
public:
    explicit Rng(std::uint32_t seed) : Xorshift(seed, 0x9e3779b9u, 4) {}
};

enum class Font { Bebas, BebasBook, Spartan, SpartanBold };

class Ink {
public:
    static Rgba hex(std::uint32_t rgb, double a = 1.0) { return Colour::hex(rgb, a); }
    static Rgba mix(Rgba a, Rgba b, double t) { return Colour::mix(a, b, t); }
    static Rgba shade(Rgba c, double k) { return Colour::shade(c, k); }  // k < 1 darkens, > 1 lightens
    static void set(cairo_t* cr, Rgba c);
    static void set(cairo_t* cr, Rgba c, double alphaScale);

    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
    static void addStop(cairo_pattern_t* p, double at, Rgba c);
    static void addStop(cairo_pattern_t* p, double at, Rgba c, double alphaScale);
    // A soft round spot: colour at the centre fading to transparent at radius.
    static void glow(cairo_t* cr, double cx, double cy, double radius, Rgba c);
    // A blobby closed path around (cx, cy) whose radius wobbles between rMin and rMax.
    static void blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble,
                     int lobes);

    static cairo_font_face_t* face(Font f);
    // Sets the font and returns the scale that makes "text" at most maxWidth wide (size as given if it fits).
    static double fit(cairo_t* cr, Font f, const std::string& text, double size, double maxWidth);
    // Lettering centred on (cx, cy) (the cap height is centred), with an outline under the fill.
    static void label(cairo_t* cr, Font f, const std::string& text, double cx, double cy, double size,
                      Rgba fill, Rgba outline, double outlineWidth, double maxWidth = 1e9);
    // Lettering starting at x (align 0), centred (0.5) or ending at x (1).
    static void text(cairo_t* cr, Font f, const std::string& text, double x, double cy, double size,
                     double align, Rgba fill, Rgba outline, double outlineWidth, double maxWidth = 1e9);
    // Lettering filled with a vertical gradient between two colours.
    static void gradientLabel(cairo_t* cr, Font f, const std::string& text, double cx, double cy, double size,
                              Rgba top, Rgba bottom, Rgba outline, double outlineWidth,
                              double maxWidth = 1e9);
};

// Draws one atlas image: 'draw' gets the Cairo context of a fresh transparent canvas of w by h pixels.
template <class Draw>
Image paintImage(const std::string& name, int w, int h, Draw&& draw) {
    Canvas canvas(w, h);
    draw(canvas.cr());
    return canvas.toImage(name);
}

}  // namespace assetbake::world
