/*
 * Wraps Cairo with the colour, shape and text helpers the artwork is built from. The outline
 * helpers only append to the current path and leave painting to the caller, whereas glow and the
 * text calls paint at once. Text runs through one chain: the face is loaded and cached on first
 * use, the size is shrunk to fit, the glyphs become a path, the outline is stroked and the fill
 * goes on top. The font cache is the only state shared between calls.
 */
#include "art/world/Ink.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetbake::world {

namespace {

// Absolute paths, so these fonts must be installed on the machine that runs the bake; face()
// throws when one cannot be opened.
const char* fontPath(Font f) {
    switch (f) {
        case Font::Bebas:
            return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
        case Font::BebasBook:
            return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
        case Font::Spartan:
            return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
        case Font::SpartanBold:
            return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
    }
    return "";
}

// The faces live for the whole bake; FreeType and Cairo keep them until the process ends.
struct FaceCache {
    FT_Library lib = nullptr;
    // Indexed by the numeric value of Font, so a new enumerator needs a slot here as well as a
    // path in fontPath().
    cairo_font_face_t* faces[4] = {nullptr, nullptr, nullptr, nullptr};
};

FaceCache& cache() {
    static FaceCache c;
    return c;
}

// Hinting is off for outlines and metrics so that text width grows in proportion to size, which
// fit() depends on. The settings stay on the context until the caller restores it.
void applyFont(cairo_t* cr, Font f, double size) {
    cairo_set_font_face(cr, Ink::face(f));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

}  // namespace

void Ink::set(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Ink::set(cairo_t* cr, Rgba c, double alphaScale) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alphaScale);
}

void Ink::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the corners from overlapping: a 40 by 10 box asked for r = 8 gets 5, which turns its
    // short ends into half circles.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // cairo_arc joins the current point to its start with a straight line, so the four sides need
    // no calls of their own; the order of the corners matters for that reason.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Ink::star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer tip straight up when turn is 0, as y
        // grows downwards. Five points give ten vertices 36 degrees apart, alternating between
        // outer and inner.
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void Ink::addStop(cairo_pattern_t* p, double at, Rgba c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

void Ink::addStop(cairo_pattern_t* p, double at, Rgba c, double alphaScale) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a * alphaScale);
}

// Opacity drops to 45% at half the radius and to zero at the edge, so the filled disc has no
// visible border. The gradient remains as the context's source, so set a colour again before
// painting anything else.
void Ink::glow(cairo_t* cr, double cx, double cy, double radius, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(p, 0, c);
    addStop(p, 0.5, c, 0.45);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Ink::blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble, int lobes) {
    // Fewer than six points are raised to six, so asking for 4 lobes still makes 6 and takes six
    // values from rng.
    const int n = std::max(6, lobes);
    std::vector<double> radii(n);
    for (int i = 0; i < n; ++i) {
        // Picked before drawing because each point is used by several neighbouring segments and
        // must be the same in all of them. A wobble of 0.25 gives factors from 0.75 to 1.25.
        radii[i] = 1.0 + rng.range(-wobble, wobble);
    }
    auto point = [&](int i, double& x, double& y) {
        const double a = 2 * M_PI * i / n;
        // Wraps indices at both ends to close the curve: with n = 6, i = -1 becomes 5 and i = 7
        // becomes 1. The extra + n is needed because % keeps the sign in C++.
        x = cx + std::cos(a) * rx * radii[(i % n + n) % n];
        y = cy + std::sin(a) * ry * radii[(i % n + n) % n];
    };
    // Closed Catmull-Rom curve through the wobbling points.
    cairo_new_sub_path(cr);
    double x0, y0;
    point(0, x0, y0);
    cairo_move_to(cr, x0, y0);
    for (int i = 0; i < n; ++i) {
        double xa, ya, xb, yb, xc, yc, xd, yd;
        point(i - 1, xa, ya);
        point(i, xb, yb);
        point(i + 1, xc, yc);
        point(i + 2, xd, yd);
        // Each control point lies a sixth of the way along the line between a point's two
        // neighbours, so adjoining segments share a tangent and meet without a corner.
        cairo_curve_to(cr, xb + (xc - xa) / 6, yb + (yc - ya) / 6, xc - (xd - xb) / 6, yc - (yd - yb) / 6, xc,
                       yc);
    }
    cairo_close_path(cr);
}

// The cache keeps ownership of the returned face, so callers must not destroy it. A failed load
// throws and leaves the slot empty, so a later call tries again.
cairo_font_face_t* Ink::face(Font f) {
    FaceCache& c = cache();
    const int i = static_cast<int>(f);
    if (c.faces[i]) {
        return c.faces[i];
    }
    if (!c.lib && FT_Init_FreeType(&c.lib) != 0) {
        throw std::runtime_error("FreeType could not start");
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(c.lib, fontPath(f), 0, &ft) != 0) {
        throw std::runtime_error(std::string("Font missing: ") + fontPath(f));
    }
    c.faces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return c.faces[i];
}

// Only ever shrinks: an advance of 300 at size 48 with maxWidth 200 gives 32. One correction is
// enough because the metrics are unhinted. The chosen font and size stay set on the context, and
// outlinedTextPath() relies on that.
double Ink::fit(cairo_t* cr, Font f, const std::string& text, double size, double maxWidth) {
    applyFont(cr, f, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.x_advance > maxWidth && e.x_advance > 0) {
        size *= maxWidth / e.x_advance;
        applyFont(cr, f, size);
    }
    return size;
}

void Ink::label(cairo_t* cr, Font f, const std::string& text, double cx, double cy, double size, Rgba fill,
                Rgba outline, double outlineWidth, double maxWidth) {
    Ink::text(cr, f, text, cx, cy, size, 0.5, fill, outline, outlineWidth, maxWidth);
}

namespace {

// Sets the font (shrunk to maxWidth), lays the text out as the current path starting at x - advance *
// align with its cap height centred on cy, and strokes the outline under it, keeping the path for the
// fill. Returns the text's extents.
cairo_text_extents_t outlinedTextPath(cairo_t* cr, Font f, const std::string& text, double x, double cy,
                                      double size, double align, Rgba outline, double outlineWidth,
                                      double maxWidth) {
    Ink::fit(cr, f, text, size, maxWidth);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // An align of 0 starts the text at x, 0.5 centres it and 1 ends it there. With an advance of
    // 200 and x = 150, 0.5 starts at 50.
    const double ox = x - e.x_advance * align;
    // Centres the inked height of this particular string. With y_bearing -30, height 30 and cy 100
    // the baseline lands at 115 and the ink spans 85 to 115; a descender changes the extents and
    // so moves the baseline.
    const double oy = cy - (e.y_bearing + e.height / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        Ink::set(cr, outline);
        // A stroke straddles the path, so doubling the width leaves outlineWidth outside the
        // letters; the fill then covers the inner half.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    return e;
}

}  // namespace

void Ink::text(cairo_t* cr, Font f, const std::string& text, double x, double cy, double size, double align,
               Rgba fill, Rgba outline, double outlineWidth, double maxWidth) {
    // Undoes the font, colour and line changes made by the helper, while the fill uses up the path
    // it kept.
    cairo_save(cr);
    outlinedTextPath(cr, f, text, x, cy, size, align, outline, outlineWidth, maxWidth);
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Ink::gradientLabel(cairo_t* cr, Font f, const std::string& text, double cx, double cy, double size,
                        Rgba top, Rgba bottom, Rgba outline, double outlineWidth, double maxWidth) {
    cairo_save(cr);
    const cairo_text_extents_t e =
        outlinedTextPath(cr, f, text, cx, cy, size, 0.5, outline, outlineWidth, maxWidth);
    // Spans exactly the inked height that the helper centred on cy, so top and bottom land on the
    // edges of the letters even after shrinking.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - e.height / 2, 0, cy + e.height / 2);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace assetbake::world
