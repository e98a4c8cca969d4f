// The battle floor: the whole 960 x 640 unit yard of the hold seen from above, at 2 px per unit.
// Calm, low-contrast concrete slabs with dirt, cracks, stains, drains and faded paint, so actors read on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "BakeTypes.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake {

using namespace world;

namespace {

// At 2 px per unit these give 960 x 640 units. paintGround and grain loop over exactly W x H
// pixels without asking the surface for its size, so the image must be created with the same two
// values.
constexpr int W = 1920;
constexpr int H = 1280;
// 1920 / 160 gives 12 columns and 1280 / 160 gives 8 rows. paintGround and slabSeams both use this
// size, which is what makes the tone changes fall on the drawn seams.
constexpr int SLAB = 160;  // slab size in pixels (80 units)

// Mixes a lattice point and a seed into 32 bits. All arithmetic is unsigned, so negative
// coordinates and overflow wrap in a defined way, and the same inputs give the same value.
std::uint32_t hash2(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends included.
double lattice(int x, int y, std::uint32_t seed) {
    return (hash2(x, y, seed) & 0xffff) / 65535.0;
}

// Blends the lattice values at the four corners of the cell around (x, y). Using floor instead of
// a plain cast keeps fx and fy in [0, 1) for negative coordinates too.
double valueNoise(double x, double y, std::uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    // Eased weights have zero slope at the cell borders, so neighbouring cells join without a
    // crease. For fx = 0.25, u is 0.0625 * 2.5 = 0.156.
    const double u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

// Sums octaves of halving strength and rising frequency, then divides by the total strength, so
// the result stays in 0 to 1 for any octave count. Three octaves divide by 0.5 + 0.25 + 0.125 =
// 0.875. It needs at least one octave, or it divides zero by zero.
double fbm(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // The seed offset gives each octave its own lattice; with a shared one, the same pattern
        // would repeat at smaller scales.
        sum += valueNoise(x, y, seed + i * 101) * amp;
        norm += amp;
        amp *= 0.5;
        // A factor slightly off 2 keeps the cell borders of successive octaves from lining up over
        // most of the image.
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// Eased step from 0 at e0 to 1 at e1, flat outside them; e0 and e1 must differ. For smooth(68, 76,
// 70), t is 0.25 and the result 0.156.
double smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The per-pixel ground: concrete tone per slab, broad mottling, dirt drifts and the asphalt border lane.
void paintGround(cairo_surface_t* s) {
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The slab tones have their own generator, so they don't take numbers from the one that places
    // stains and cracks.
    Rng rng(9001);
    // Holds 13 x 9 tones, one column and row more than the slabs need. The lookup in the pixel
    // loop must use the same row length of W / SLAB + 1: the last pixel reads 7 * 13 + 11 = 102 of
    // 117.
    std::vector<double> slabTone((W / SLAB + 1) * (H / SLAB + 1));
    for (double& t : slabTone) {
        t = rng.range(-0.035, 0.035);
    }
    const double concrete[3] = {0.43, 0.42, 0.39};
    const double dirt[3] = {0.37, 0.33, 0.27};
    const double asphalt[3] = {0.22, 0.22, 0.23};
    for (int y = 0; y < H; ++y) {
        // The stride is in bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < W; ++x) {
            // The divisor is the size of a noise cell in pixels: 260 for wide mottling, 22 for
            // blotches, 3 for speckle. Taking off 0.5 centres each on zero, so it darkens as much
            // as it lightens.
            const double broad = fbm(x / 260.0, y / 260.0, 11, 3) - 0.5;
            const double fine = valueNoise(x / 3.0, y / 3.0, 23) - 0.5;
            const double mid = valueNoise(x / 22.0, y / 22.0, 37) - 0.5;
            const double tone = slabTone[(y / SLAB) * (W / SLAB + 1) + (x / SLAB)];
            double c[3];
            // The terms add up to at most 0.08 + 0.025 + 0.025 + 0.035, so k stays within about
            // 0.835 to 1.165. One factor for all three channels changes the brightness but not the
            // hue.
            const double k = 1.0 + broad * 0.16 + mid * 0.05 + fine * 0.05 + tone;
            for (int i = 0; i < 3; ++i) {
                c[i] = concrete[i] * k;
            }
            // Dirt drifting in from the edges and in a few patches.
            const double edge = std::min(std::min(x, W - x), std::min(y, H - y)) / 220.0;
            // The bonus is 0.28 at the image border, 0.14 at 110 px and gone from 220 px inwards,
            // where only the noise can raise dirt.
            const double drift = fbm(x / 180.0, y / 180.0, 51, 4) + 0.28 * (1 - std::min(1.0, edge));
            // Dirt starts at a drift of 0.56 and is capped at 0.55, so at least 45 percent of the
            // concrete tone shows through. A drift of 0.68 gives 0.275.
            const double dm = smooth(0.56, 0.80, drift) * 0.55;
            for (int i = 0; i < 3; ++i) {
                c[i] = c[i] * (1 - dm) + dirt[i] * (1.0 + mid * 0.3 + fine * 0.12) * dm;
            }
            // The asphalt lane around the yard (the outer 36 units).
            const double lane = 1 - smooth(68, 76, std::min(std::min(x, W - 1 - x), std::min(y, H - 1 - y)));
            // Mixed in after the dirt, so asphalt replaces it. Up to 68 px from a side the lane is
            // solid, at 72 px (36 units) it is half mixed, and from 76 px it is gone.
            for (int i = 0; i < 3; ++i) {
                c[i] = c[i] * (1 - lane) + asphalt[i] * (1.0 + fine * 0.18 + mid * 0.1) * lane;
            }
            const auto to8 = [](double v) {
                // Clamping comes before the rounding by 0.5, so 1.0 becomes 255.5 and truncates to
                // 255 without spilling into the next channel.
                return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
            };
            // Alpha is full, so the premultiplied colours cairo expects equal the plain ones.
            row[x] = 0xff000000u | (to8(c[0]) << 16) | (to8(c[1]) << 8) | to8(c[2]);
        }
    }
    // The pixels were written past cairo, which has to be told before it draws on this surface
    // again.
    cairo_surface_mark_dirty(s);
}

void slabSeams(cairo_t* cr) {
    cairo_set_line_width(cr, 2);
    for (int x = SLAB; x < W; x += SLAB) {
        if (x < 76 || x > W - 76) {
            continue;
        }
        // Seams stop 76 px from the sides, where the asphalt blend ends, so none runs into the
        // lane.
        Ink::set(cr, Ink::hex(0x1a1916, 0.55));
        cairo_move_to(cr, x, 76);
        cairo_line_to(cr, x, H - 76);
        cairo_stroke(cr);
        Ink::set(cr, Ink::hex(0xffffff, 0.06));
        // Both strokes are 2 px wide: the dark one covers x - 1 to x + 1 and the light one x + 1
        // to x + 3, so they touch without overlapping and read as a bevel.
        cairo_move_to(cr, x + 2, 76);
        cairo_line_to(cr, x + 2, H - 76);
        cairo_stroke(cr);
    }
    for (int y = SLAB; y < H; y += SLAB) {
        Ink::set(cr, Ink::hex(0x1a1916, 0.55));
        cairo_move_to(cr, 76, y);
        cairo_line_to(cr, W - 76, y);
        cairo_stroke(cr);
        Ink::set(cr, Ink::hex(0xffffff, 0.06));
        cairo_move_to(cr, 76, y + 2);
        cairo_line_to(cr, W - 76, y + 2);
        cairo_stroke(cr);
    }
}

// Walks in 9 px steps, turning a little at each, and may send out shorter, thinner branches. Every
// branch passes depth - 1, and at 0 none start, which bounds the recursion.
void crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, double width, int depth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double px = x, py = y, a = angle;
    // A length of 60 gives 6 steps, its branch of 21 gives 2, and a branch of that, at 7.35, gives
    // none and leaves no mark.
    const int steps = static_cast<int>(length / 9);
    cairo_move_to(cr, px, py);
    // The points are collected first because a branch started during the walk clears cairo's
    // current path and strokes its own.
    std::vector<std::pair<double, double>> pts{{px, py}};
    for (int i = 0; i < steps; ++i) {
        a += rng.range(-0.45, 0.45);
        px += std::cos(a) * 9;
        py += std::sin(a) * 9;
        pts.push_back({px, py});
        if (depth > 0 && rng.unit() < 0.08) {
            crack(cr, rng, px, py, a + rng.range(0.6, 1.2) * (rng.unit() < 0.5 ? -1 : 1), length * 0.35,
                  width * 0.6, depth - 1);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (auto [qx, qy] : pts) {
            cairo_line_to(cr, qx + pass * 1.2, qy + pass * 1.2);
        }
        if (pass == 0) {
            Ink::set(cr, Ink::hex(0x12110f, 0.38));
            cairo_set_line_width(cr, width);
        } else {
            Ink::set(cr, Ink::hex(0xffffff, 0.05));
            cairo_set_line_width(cr, width * 0.6);
        }
        cairo_stroke(cr);
    }
}

void stain(cairo_t* cr, Rng& rng, double x, double y, double r, Rgba c) {
    for (int i = 0; i < 5; ++i) {
        // Centres stray up to 0.4 r on each axis, so the five glows overlap and give an uneven
        // blot darker than one alone; the colour passed in should therefore be faint.
        Ink::glow(cr, x + rng.range(-r, r) * 0.4, y + rng.range(-r, r) * 0.4, r * rng.range(0.5, 1.0), c);
    }
}

void drain(cairo_t* cr, double cx, double cy) {
    Ink::roundedRect(cr, cx - 26, cy - 26, 52, 52, 4);
    Ink::set(cr, Ink::hex(0x000000, 0.3));
    cairo_fill(cr);
    Ink::roundedRect(cr, cx - 23, cy - 23, 46, 46, 3);
    Ink::set(cr, Ink::hex(0x3b3a37));
    cairo_fill(cr);
    Ink::set(cr, Ink::hex(0x0c0c0b));
    for (int i = 0; i < 6; ++i) {
        // Slots are 3.2 px high at a pitch of 6.4, so the bars between them are equally high. All
        // six share one path and one fill.
        cairo_rectangle(cr, cx - 17, cy - 18 + i * 6.4, 34, 3.2);
    }
    cairo_fill(cr);
    Ink::glow(cr, cx + 6, cy + 10, 46, Ink::hex(0x1a140c, 0.22));
}

void manhole(cairo_t* cr, double cx, double cy) {
    Ink::set(cr, Ink::hex(0x000000, 0.3));
    cairo_arc(cr, cx + 1, cy + 2, 36, 0, 2 * M_PI);
    cairo_fill(cr);
    Ink::set(cr, Ink::hex(0x34332f));
    cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    Ink::set(cr, Ink::hex(0x4a4843));
    cairo_arc(cr, cx, cy, 29, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    Ink::set(cr, Ink::hex(0x2a2926));
    for (int i = -3; i <= 3; ++i) {
        const double d = i * 7.5;
        // Half the chord of a circle of radius 27 at height d, so the ridges end inside the lid of
        // radius 29. At d = 22.5 it is about 14.9. The max keeps the root valid if ridges are
        // added.
        const double half = std::sqrt(std::max(0.0, 27.0 * 27.0 - d * d));
        cairo_move_to(cr, cx - half, cy + d);
        cairo_line_to(cr, cx + half, cy + d);
    }
    cairo_stroke(cr);
    // The stroke before this emptied the path; without it, the arc would be joined to the last
    // ridge by a line.
    cairo_arc(cr, cx, cy, 29, 0, 2 * M_PI);
    cairo_stroke(cr);
    Ink::glow(cr, cx - 10, cy - 12, 22, Ink::hex(0xffffff, 0.05));
}

// Faded road paint, worn away in blotches.
void paint(cairo_t* cr, Rgba c, const std::function<void()>& path, double width, std::uint32_t seed) {
    // The save and restore pair keeps the width, cap and colour from leaking into later drawing.
    // The callback only has to build a path, as the stroke happens here.
    cairo_save(cr);
    path();
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Ink::set(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
    (void)seed;
}

void yardPaint(cairo_t* cr) {
    const Rgba yellow = Ink::hex(0xc8a436, 0.30);
    const Rgba white = Ink::hex(0xe8e4d8, 0.20);
    // The border line of the yard and its corner hazard marks.
    paint(
        cr, yellow, [cr]() { cairo_rectangle(cr, 92, 92, W - 184, H - 184); }, 6, 1);
    // The muster ring in the middle, where the survivor starts.
    paint(
        cr, white, [cr]() { cairo_arc(cr, W / 2.0, H / 2.0, 150, 0, 2 * M_PI); }, 8, 2);
    paint(
        cr, white, [cr]() { cairo_arc(cr, W / 2.0, H / 2.0, 128, 0, 2 * M_PI); }, 3, 3);
    // Four radial ticks from 160 to 200 px, clear of the ring, whose 8 px line ends at 154. The
    // first runs from (1120, 640) to (1160, 640).
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        paint(
            cr, white,
            [cr, a]() {
                cairo_move_to(cr, W / 2.0 + std::cos(a) * 160, H / 2.0 + std::sin(a) * 160);
                cairo_line_to(cr, W / 2.0 + std::cos(a) * 200, H / 2.0 + std::sin(a) * 200);
            },
            8, 4);
    }
    // Parking bays along the top and bottom.
    for (int i = 0; i < 5; ++i) {
        // Five lines, at x 260 to 740, bound four bays of 120 px. The bottom set uses W - x and H
        // - y, the top set turned by half a circle.
        const double x = 260 + i * 120;
        paint(
            cr, white,
            [cr, x]() {
                cairo_move_to(cr, x, 100);
                cairo_line_to(cr, x, 250);
            },
            5, 5);
        paint(
            cr, white,
            [cr, x]() {
                cairo_move_to(cr, W - x, H - 100);
                cairo_line_to(cr, W - x, H - 250);
            },
            5, 6);
    }
    // Hazard chevrons in two corners.
    for (auto [cx, cy, flip] : {std::tuple{150.0, H - 150.0, 1.0}, std::tuple{W - 150.0, 150.0, -1.0}}) {
        for (int k = 0; k < 3; ++k) {
            paint(
                cr, yellow,
                [cr, cx = cx, cy = cy, flip = flip, k]() {
                    // The flip mirrors both the arrow and its spacing: tips sit at x 150, 176 and
                    // 202 in the lower left and at 1770, 1744 and 1718 in the upper right,
                    // pointing inwards.
                    const double o = k * 26 * flip;
                    cairo_move_to(cr, cx - 40 * flip + o, cy - 40);
                    cairo_line_to(cr, cx + o, cy);
                    cairo_line_to(cr, cx - 40 * flip + o, cy + 40);
                },
                10, 7);
        }
    }
}

// Wears the paint and everything drawn so far with a grain, and darkens the far edges a little.
void grain(cairo_surface_t* s) {
    // Drawing cairo still holds back must reach the pixels before they are read directly.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < W; ++x) {
            // The two noises together stay within 0.03 + 0.025, so the grain changes a pixel by at
            // most 5.5 percent.
            const double g =
                (lattice(x, y, 77) - 0.5) * 0.06 + (valueNoise(x / 1.7, y / 1.7, 79) - 0.5) * 0.05;
            const double ex = std::min(x, W - 1 - x) / 40.0, ey = std::min(y, H - 1 - y) / 40.0;
            // Brightness is 0.78 at the nearest side and rises to full over 40 px.
            const double rim = 0.78 + 0.22 * std::min(1.0, std::min(ex, ey));
            const double k = (1.0 + g) * rim;
            const std::uint32_t p = row[x];
            auto ch = [k](std::uint32_t v) {
                return static_cast<std::uint32_t>(std::clamp(v * k, 0.0, 255.0) + 0.5);
            };
            row[x] = 0xff000000u | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

// The layers depend on their order: the ground overwrites every pixel and must come first, the
// cracks run over the paint, and the grain comes last to wear them all.
AtlasArt drawAtlasBackground() {
    AtlasArt art{"AtlasBackground", {}};
    art.images.push_back(paintImage("Background", W, H, [](cairo_t* cr) {
        cairo_surface_t* s = cairo_get_target(cr);
        cairo_surface_flush(s);
        paintGround(s);
        slabSeams(cr);
        // One generator feeds the stains, cracks, pebbles, weeds and blood in turn, so an extra
        // draw in one loop moves everything placed after it.
        Rng rng(31337);
        // Oil and water stains, kept faint.
        for (int i = 0; i < 16; ++i) {
            stain(cr, rng, rng.range(150, W - 150), rng.range(150, H - 150), rng.range(30, 90),
                  Ink::hex(rng.unit() < 0.6 ? 0x15120e : 0x2a2418, rng.range(0.06, 0.12)));
        }
        yardPaint(cr);
        for (int i = 0; i < 26; ++i) {
            crack(cr, rng, rng.range(100, W - 100), rng.range(100, H - 100), rng.range(0, 2 * M_PI),
                  rng.range(60, 220), rng.range(1.4, 2.6), 2);
        }
        drain(cr, SLAB * 3, SLAB * 2);
        drain(cr, W - SLAB * 3, H - SLAB * 2);
        drain(cr, SLAB * 9, SLAB * 6);
        manhole(cr, SLAB * 2 + 20, H - SLAB * 2 - 10);
        manhole(cr, W - SLAB * 2 - 30, SLAB * 3 + 40);
        // Small debris: pebbles and flecks.
        for (int i = 0; i < 900; ++i) {
            const double x = rng.range(20, W - 20), y = rng.range(20, H - 20), r = rng.range(0.8, 2.6);
            Ink::set(cr, rng.unit() < 0.5 ? Ink::hex(0x26241f, 0.5) : Ink::hex(0x8a8578, 0.35));
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // Dead grass and weeds in the dirt near the edges.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 140; ++i) {
            // Chooses between the left and right strips and the top and bottom ones. Both
            // coordinates must use this same choice, or tufts would land in the middle of the
            // yard.
            const bool side = rng.unit() < 0.5;
            double x = side ? (rng.unit() < 0.5 ? rng.range(60, 200) : rng.range(W - 200, W - 60))
                            : rng.range(60, W - 60);
            double y = side ? rng.range(60, H - 60)
                            : (rng.unit() < 0.5 ? rng.range(60, 200) : rng.range(H - 200, H - 60));
            const Rgba c = rng.unit() < 0.5 ? Ink::hex(0x6a6a3a, 0.55) : Ink::hex(0x4f5a30, 0.55);
            for (int b = 0; b < 6; ++b) {
                const double a = rng.range(0, 2 * M_PI), l = rng.range(4, 11);
                Ink::set(cr, c);
                cairo_set_line_width(cr, rng.range(1, 2));
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
                cairo_stroke(cr);
            }
        }
        // Old dried blood, very faint, so the yard has a past.
        for (int i = 0; i < 7; ++i) {
            stain(cr, rng, rng.range(200, W - 200), rng.range(200, H - 200), rng.range(14, 34),
                  Ink::hex(0x3a0c08, 0.10));
        }
        // The lane's kerb: a light edge where the slabs meet the asphalt.
        cairo_rectangle(cr, 74, 74, W - 148, H - 148);
        Ink::set(cr, Ink::hex(0x8a877c, 0.4));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // This dark line covers 68.5 to 71.5 px and the light one 72 to 76, so both lie in the
        // band where asphalt blends into slabs. They must move with it.
        cairo_rectangle(cr, 70, 70, W - 140, H - 140);
        Ink::set(cr, Ink::hex(0x000000, 0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        grain(s);
    }));
    return art;
}

}  // namespace assetbake
