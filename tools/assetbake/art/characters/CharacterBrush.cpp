/*
 * Builds the shapes of the character drawings from Cairo paths, strokes and radial gradients.
 * Domes and caller-made paths share one shading routine, which fills the current path, outlines it
 * if asked and leaves no path behind. The ellipse and blob helpers only add a path, so the caller
 * must fill, clip or shade it next. The helpers that paint change the context's source colour or
 * line settings, so callers set their own before drawing further, except after the shadow, which
 * restores them.
 */
#include "art/characters/CharacterBrush.h"

#include <algorithm>
#include <cmath>

namespace assetbake::chars {

Paint CharacterBrush::alpha(Paint c, double a) {
    c.a = a;
    return c;
}

void CharacterBrush::set(cairo_t* cr, Paint c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The scale applies only while the path is built. It is restored before anyone strokes the path,
// so an outline keeps an even width on a flat ellipse. The new sub-path stops Cairo from joining
// the arc to an earlier point.
void CharacterBrush::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_close_path(cr);
    cairo_restore(cr);
}

static void shadedFill(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, Paint base,
                       double lineWidth, double light, double dark) {
    cairo_pattern_t* p = cairo_pattern_create_radial(-0.12, -0.05, 0.0, 0, 0, 1.0);
    // The gradient is laid out on a unit circle, mapped onto the ellipse.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, cx, cy);
    cairo_matrix_rotate(&m, angle);
    // The lower bound keeps the matrix invertible when a radius is zero.
    cairo_matrix_scale(&m, std::max(rx, 0.01), std::max(ry, 0.01));
    // Cairo's pattern matrix maps drawing coordinates to pattern coordinates, the reverse of the
    // mapping built above.
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(p, &m);
    const Paint hi = CharacterBrush::shade(base, light);
    const Paint lo = CharacterBrush::shade(base, dark);
    cairo_pattern_add_color_stop_rgba(p, 0.0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    if (lineWidth > 0) {
        CharacterBrush::set(cr, CharacterBrush::outline());
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        // Without an outline the preserved path must still be dropped, or it would join the
        // caller's next shape.
        cairo_new_path(cr);
    }
}

void CharacterBrush::dome(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, Paint base,
                          double lineWidth, double light, double dark) {
    ellipse(cr, cx, cy, rx, ry, angle);
    shadedFill(cr, cx, cy, rx, ry, angle, base, lineWidth, light, dark);
}

void CharacterBrush::shadePath(cairo_t* cr, double cx, double cy, double rx, double ry, Paint base,
                               double lineWidth, double light, double dark) {
    shadedFill(cr, cx, cy, rx, ry, 0, base, lineWidth, light, dark);
}

void CharacterBrush::limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Paint fill,
                          double lineWidth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, outline());
    // The fill is stroked over this wider line, leaving lineWidth visible on both sides: width 2.2
    // with 0.55 gives a 3.3 wide stroke under a 2.2 one.
    cairo_set_line_width(cr, width + 2 * lineWidth);
    cairo_stroke_preserve(cr);
    set(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    // A lighter ridge along the top of the limb gives it some roundness.
    set(cr, alpha(shade(fill, 1.22), fill.a * 0.55));
    cairo_set_line_width(cr, width * 0.35);
    cairo_stroke(cr);
}

void CharacterBrush::taper(cairo_t* cr, double x0, double y0, double mx, double my, double x1, double y1,
                           double w0, double w1, Paint fill, double lineWidth) {
    // Built from short round segments so the width eases from w0 to w1 along a quadratic curve.
    const int steps = 10;
    auto at = [&](double t, double& x, double& y) {
        const double u = 1 - t;
        // (mx, my) is the control point: at t = 0.5 the curve takes half its position from it and
        // a quarter from each end.
        x = u * u * x0 + 2 * u * t * mx + t * t * x1;
        y = u * u * y0 + 2 * u * t * my + t * t * y1;
    };
    // The whole outline goes down before any fill; drawn segment by segment, each outline would
    // cut across the fill before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < steps; ++i) {
            double ax, ay, bx, by;
            at(i / double(steps), ax, ay);
            at((i + 1) / double(steps), bx, by);
            // The width is taken at the segment's middle: from 4.0 to 0.6 the first segment is
            // 3.83 wide and the last 0.77. The round line caps hide the steps between them.
            const double w = w0 + (w1 - w0) * (i + 0.5) / steps;
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            set(cr, pass == 0 ? outline() : fill);
            cairo_set_line_width(cr, pass == 0 ? w + 2 * lineWidth : w);
            cairo_stroke(cr);
        }
    }
}

void CharacterBrush::shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, strength);
    // A straight fade would be at 0.4 here; holding 0.6 keeps the middle dark and softens mainly
    // the rim.
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, strength * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void CharacterBrush::glow(cairo_t* cr, double cx, double cy, double radius, Paint c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, TAU);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void CharacterBrush::rivet(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, TAU);
    set(cr, hex(0x1c1f24));
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.2, cy - r * 0.2, r * 0.6, 0, TAU);
    set(cr, hex(0xd5dde4));
    cairo_fill(cr);
}

void CharacterBrush::blob(cairo_t* cr, double cx, double cy, double rx, double ry, const double* wobble,
                          int lobes, double amount) {
    // Six points per lobe, so seven lobes give 42. The wobble array needs one entry per lobe, and
    // lobes must be at least 1 because n is a divisor.
    const int n = lobes * 6;
    cairo_new_sub_path(cr);
    // The last step wraps to index 0, so the outline ends exactly where it began.
    for (int i = 0; i <= n; ++i) {
        const double t = TAU * (i % n) / n;
        // Smoothly interpolated lobe radii.
        const double f = double(i % n) / 6.0;
        const int k0 = static_cast<int>(f) % lobes;
        const int k1 = (k0 + 1) % lobes;
        const double u = f - std::floor(f);
        const double s = u * u * (3 - 2 * u);
        const double w = 1 + amount * (wobble[k0] + (wobble[k1] - wobble[k0]) * s);
        const double x = cx + std::cos(t) * rx * w;
        const double y = cy + std::sin(t) * ry * w;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void CharacterBrush::line(cairo_t* cr, double x0, double y0, double x1, double y1, Paint c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

double CharacterBrush::bump(double phase, double at, double halfWidth) {
    double d = std::fabs(phase - at);
    // Distance is measured the short way round the loop: phase 0.95 and centre 0.05 are 0.1 apart,
    // not 0.9. This keeps a bump near the seam continuous.
    d = std::min(d, 1 - d);
    if (d >= halfWidth) {
        return 0;
    }
    const double u = 1 - d / halfWidth;
    return u * u * (3 - 2 * u);
}

}  // namespace assetbake::chars
