/*
 * Paints splashes, pools, mist, bursts and flesh chunks on a Cairo context as stacks of filled
 * shapes, where later layers cover earlier ones. Two local helpers supply round drops and tapered
 * streaks, while Ink supplies colours, glows and wobbling outlines. The irregular shapes come from
 * the caller's Rng, so adding, removing or reordering draws changes everything drawn afterwards
 * from the same generator. Every public painter brackets its work with cairo_save and
 * cairo_restore, which bring back colours, transforms and line settings but not the current path.
 */
#include "art/world/Gore.h"

#include <cmath>

namespace assetbake::world {

namespace {

// Fills the current path twice: a dark rim, then a lighter inner fill from a shrunken copy drawn by 'inner'.
void drop(cairo_t* cr, double cx, double cy, double r, const GorePalette& p) {
    // Adds its circle to the current path without clearing it first, so it relies on the previous
    // shape having been filled, which empties the path.
    Ink::set(cr, p.dark);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // Up to radius 1.6 the drop stays a plain dark disc. Above that the inner disc is shifted up
    // and left by 0.12r on each axis, about 0.17r in all, and with its own 0.7r it reaches 0.87r,
    // so a dark rim remains all round.
    if (r > 1.6) {
        Ink::set(cr, p.mid);
        cairo_arc(cr, cx - r * 0.12, cy - r * 0.12, r * 0.7, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void streak(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgba c) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // Guards the divisions by len below as well as skipping streaks too short to see.
    if (len < 0.5) {
        return;
    }
    // Half the width, turned at right angles to the streak. From (0,0) to (10,0) with w = 4 this
    // gives (0, 2), so the outline starts at (0,2), narrows to a point at (10,0) and returns to
    // (0,-2).
    const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_curve_to(cr, x0 + dx * 0.5 + nx * 0.8, y0 + dy * 0.5 + ny * 0.8, x1 + nx * 0.2, y1 + ny * 0.2, x1,
                   y1);
    cairo_curve_to(cr, x1 - nx * 0.2, y1 - ny * 0.2, x0 + dx * 0.5 - nx * 0.8, y0 + dy * 0.5 - ny * 0.8,
                   x0 - nx, y0 - ny);
    cairo_close_path(cr);
    Ink::set(cr, c);
    cairo_fill(cr);
}

}  // namespace

// The values fill dark, mid and light by position, so their order matters: the painters use dark
// for rims and undersides, mid for bodies and light for highlights.
GorePalette Gore::blood() {
    return {Ink::hex(0x4a0306, 0.96), Ink::hex(0x7e0a0c, 0.95), Ink::hex(0xc0242a, 0.9)};
}

GorePalette Gore::bile() {
    return {Ink::hex(0x3d4a08, 0.95), Ink::hex(0x7c9414, 0.94), Ink::hex(0xc6e040, 0.9)};
}

// The caller rotates the context to aim the splash, since it is drawn along +x only. reach must
// not be zero because the sideways spread is divided by it.
void Gore::directionalSplat(cairo_t* cr, Rng& rng, double x, double y, double reach, double spread,
                            const GorePalette& p) {
    cairo_save(cr);
    const double r0 = spread * 0.55;
    // Streaks first, so the main blob sits over their roots.
    const int streaks = 4 + rng.below(4);
    for (int i = 0; i < streaks; ++i) {
        const double a = rng.range(-0.55, 0.55);
        const double len = reach * rng.range(0.45, 0.95);
        // len is a fraction of reach, so reach cancels out and the sideways offset depends on
        // spread alone: at most sin(0.55) * 0.95 * 2.2, about 1.09 times spread.
        const double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len * (spread / reach) * 2.2;
        streak(cr, x + r0 * 0.4, y, ex, ey, r0 * rng.range(0.35, 0.7), p.dark);
        drop(cr, ex, ey, r0 * rng.range(0.12, 0.28), p);
    }
    Ink::set(cr, p.dark);
    Ink::blob(cr, rng, x + r0 * 0.3, y, r0 * 1.15, r0 * 0.95, 0.22, 9);
    cairo_fill(cr);
    Ink::set(cr, p.mid);
    Ink::blob(cr, rng, x + r0 * 0.2, y - r0 * 0.08, r0 * 0.8, r0 * 0.62, 0.2, 8);
    cairo_fill(cr);
    // Droplets thrown further along.
    const int drops = 8 + rng.below(8);
    for (int i = 0; i < drops; ++i) {
        const double t = rng.range(0.3, 1.0);
        // Distant droplets keep closer to the axis and are smaller: the angle limit falls from
        // about 0.59 at t = 0.3 to 0.42 at t = 1, while the size factor falls from 1.12 to 0.7.
        const double a = rng.range(-0.6, 0.6) * (1.1 - t * 0.4);
        const double dx = x + std::cos(a) * reach * t,
                     dy = y + std::sin(a) * reach * t * (spread / reach) * 2.4;
        drop(cr, dx, dy, r0 * rng.range(0.06, 0.2) * (1.3 - t * 0.6), p);
    }
    // Wet sheen.
    Ink::set(cr, p.light, 0.5);
    // Cairo stores path points already transformed, so the scaled circle stays an ellipse after
    // the restore and is filled in the light colour set before the save.
    cairo_save(cr);
    cairo_translate(cr, x + r0 * 0.05, y - r0 * 0.3);
    cairo_scale(cr, 1.6, 0.6);
    cairo_arc(cr, 0, 0, r0 * 0.22, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Gore::pool(cairo_t* cr, Rng& rng, double cx, double cy, double r, const GorePalette& p) {
    cairo_save(cr);
    // Satellites and short radial runs.
    const int runs = 7 + rng.below(5);
    for (int i = 0; i < runs; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        const double len = r * rng.range(0.75, 1.0);
        // Each run starts at 0.3r, well under the dark blob painted later, so its blunt root is
        // hidden and only the taper shows.
        streak(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3, cx + std::cos(a) * len,
               cy + std::sin(a) * len, r * rng.range(0.08, 0.16), p.dark);
    }
    for (int i = 0; i < 14; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        // Centres reach 0.98r and drops can be 0.1r wide in radius, so paint can extend to about
        // 1.08r; leave that margin around the pool.
        const double d = r * rng.range(0.65, 0.98);
        drop(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * rng.range(0.03, 0.1), p);
    }
    Ink::set(cr, p.dark);
    Ink::blob(cr, rng, cx, cy, r * 0.62, r * 0.58, 0.3, 17);
    cairo_fill(cr);
    Ink::set(cr, p.mid);
    Ink::blob(cr, rng, cx - r * 0.04, cy - r * 0.05, r * 0.5, r * 0.46, 0.26, 15);
    cairo_fill(cr);
    Ink::set(cr, Ink::shade(p.mid, 0.8));
    Ink::blob(cr, rng, cx + r * 0.06, cy + r * 0.04, r * 0.26, r * 0.24, 0.25, 8);
    cairo_fill(cr);
    Ink::set(cr, p.light, 0.45);
    cairo_save(cr);
    // The scale acts on the circle before the rotation does, giving a tilted ellipse of 0.153r by
    // 0.063r rather than a skewed one.
    cairo_translate(cr, cx - r * 0.18, cy - r * 0.22);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1.7, 0.7);
    cairo_arc(cr, 0, 0, r * 0.09, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Gore::mist(cairo_t* cr, Rng& rng, double cx, double cy, double r, Rgba c) {
    cairo_save(cr);
    // The second colour differs from c only in alpha, so the blend thins the cloud without
    // shifting its hue.
    Ink::glow(cr, cx, cy, r, Ink::mix(c, Rgba{c.r, c.g, c.b, 0}, 0.35));
    for (int i = 0; i < 9; ++i) {
        // The furthest puff sits at 0.45r with radius 0.55r, so the whole cloud ends at r.
        const double a = rng.range(0, 2 * M_PI), d = r * rng.range(0.1, 0.45);
        Ink::glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * rng.range(0.35, 0.55),
                  Rgba{c.r, c.g, c.b, c.a * rng.range(0.25, 0.5)});
    }
    cairo_restore(cr);
}

void Gore::burst(cairo_t* cr, Rng& rng, double cx, double cy, double r, const GorePalette& p) {
    cairo_save(cr);
    // Spikes.
    const int spikes = 12 + rng.below(5);
    for (int i = 0; i < spikes; ++i) {
        // Each spike has its own slot and strays at most 0.3 of it. With 12 spikes the slots are
        // 30 degrees and the jitter 9, so neighbours stay at least 12 degrees apart and never swap
        // places.
        const double a = 2 * M_PI * (i + rng.range(-0.3, 0.3)) / spikes;
        const double len = r * rng.range(0.6, 0.95);
        streak(cr, cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len, r * rng.range(0.14, 0.24),
               i % 2 ? p.dark : p.mid);
        drop(cr, cx + std::cos(a) * (len + r * 0.05), cy + std::sin(a) * (len + r * 0.05),
             r * rng.range(0.04, 0.08), p);
    }
    Ink::set(cr, p.mid);
    Ink::blob(cr, rng, cx, cy, r * 0.42, r * 0.42, 0.25, 10);
    cairo_fill(cr);
    // The core fades to the same colour at zero alpha by 0.38r, so the arc filled with it shows no
    // hard edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.38);
    Ink::addStop(g, 0, Ink::shade(p.light, 1.25));
    Ink::addStop(g, 1, p.light, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r * 0.38, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Shading assumes light from the upper left: the flesh and the glint are offset that way, the
// darker patch the opposite way.
void Gore::chunk(cairo_t* cr, Rng& rng, double cx, double cy, double r, Rgba flesh, bool bone) {
    cairo_save(cr);
    Ink::set(cr, Ink::hex(0x1a0404, 0.95));
    Ink::blob(cr, rng, cx, cy, r, r * 0.85, 0.25, 7);
    cairo_fill(cr);
    Ink::set(cr, flesh);
    Ink::blob(cr, rng, cx - r * 0.05, cy - r * 0.05, r * 0.78, r * 0.64, 0.25, 7);
    cairo_fill(cr);
    Ink::set(cr, Ink::shade(flesh, 0.6));
    Ink::blob(cr, rng, cx + r * 0.2, cy + r * 0.15, r * 0.35, r * 0.3, 0.3, 6);
    cairo_fill(cr);
    if (bone) {
        // This draw happens only with bone, so the flag also changes what later shapes take from
        // the same generator.
        const double a = rng.range(0, M_PI);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, r * 0.42);
        Ink::set(cr, Ink::hex(0x2a1a10));
        cairo_move_to(cr, cx - std::cos(a) * r * 0.55, cy - std::sin(a) * r * 0.55);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.2, cy + std::sin(a) * r * 0.2);
        cairo_stroke(cr);
        // The pale line repeats the dark one because cairo_stroke consumed the path. The widths
        // 0.42r and 0.26r leave a 0.08r dark edge on each side.
        cairo_set_line_width(cr, r * 0.26);
        Ink::set(cr, Ink::hex(0xf0e4c8));
        cairo_move_to(cr, cx - std::cos(a) * r * 0.55, cy - std::sin(a) * r * 0.55);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.2, cy + std::sin(a) * r * 0.2);
        cairo_stroke(cr);
    }
    Ink::set(cr, Ink::hex(0xffffff, 0.35));
    cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetbake::world
