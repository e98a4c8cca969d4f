#pragma once
// Brushes shared by the survivor and enemy drawings: colours, shaded domes, limbs and a seeded generator.
// Every drawing works in game units with the origin at the image centre and +x as the facing.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>

#include "BakeTypes.h"
#include "art/Canvas.h"
#include "art/Colour.h"
#include "art/Xorshift.h"

namespace assetbake::chars {

using Paint = Colour;

// Each character drawing seeds its own generator.
class Seeded : public Xorshift {
public:
    explicit Seeded(std::uint32_t seed) : Xorshift(seed, 0x2545f491u, 3) {}
};

class CharacterBrush {
public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double TAU = 2 * PI;

    // Draws one square image of sizePx pixels: 2 px per unit, origin at the centre.
    template <class Draw>
    static Image square(const std::string& name, int sizePx, Draw&& draw) {
        return rect(name, sizePx, sizePx, std::forward<Draw>(draw));
    }
    template <class Draw>
    static Image rect(const std::string& name, int widthPx, int heightPx, Draw&& draw) {
        Canvas canvas(widthPx, heightPx);
        cairo_t* cr = canvas.cr();
        cairo_scale(cr, 2, 2);
        cairo_translate(cr, widthPx / 4.0, heightPx / 4.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        draw(cr);
        return canvas.toImage(name);
    }

    static Paint hex(std::uint32_t rgb, double a = 1.0) { return Colour::hex(rgb, a); }
    static Paint mix(Paint a, Paint b, double t) { return Colour::mix(a, b, t); }
    // k below 1 darkens towards black, above 1 lightens towards white.
    static Paint shade(Paint c, double k) { return Colour::shade(c, k); }
    static Paint alpha(Paint c, double a);
    static void set(cairo_t* cr, Paint c);

    // The outline colour every character shares.
    static Paint outline() { return hex(0x140e0c); }

    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
    // A shaded rounded body: lit at its top (the centre seen from above), darker at the rim, outlined.
    static void dome(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, Paint base,
                     double lineWidth, double light = 1.3, double dark = 0.62);
    // Same shading on the current path (its bounding ellipse given); the path is consumed.
    static void shadePath(cairo_t* cr, double cx, double cy, double rx, double ry, Paint base,
                          double lineWidth, double light = 1.3, double dark = 0.62);
    // A rounded limb from (x0, y0) to (x1, y1) with an outline.
    static void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Paint fill,
                     double lineWidth);
    // A tapering limb with a curve through (mx, my).
    static void taper(cairo_t* cr, double x0, double y0, double mx, double my, double x1, double y1,
                      double w0, double w1, Paint fill, double lineWidth);
    // A soft transparent shadow on the ground.
    static void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double strength);
    // A soft glow spot.
    static void glow(cairo_t* cr, double cx, double cy, double radius, Paint c);
    static void rivet(cairo_t* cr, double cx, double cy, double r);
    // A wobbly closed blob path.
    static void blob(cairo_t* cr, double cx, double cy, double rx, double ry, const double* wobble, int lobes,
                     double amount);
    static void line(cairo_t* cr, double x0, double y0, double x1, double y1, Paint c, double width);
    // A smooth 0..1..0 bump centred on `at` of half width `halfWidth`, on a looping phase in [0, 1).
    static double bump(double phase, double at, double halfWidth);
};

}  // namespace assetbake::chars
