/*
 * Paints five cartoon figures with cairo at fixed pixel coordinates, with y growing downward.
 * Small helpers either add a shape to the current path (ellipse, poly, curve) or paint a finished
 * piece (part, limb, line). Each figure function calls them from back to front, so the order of
 * calls decides what overlaps what, and moving a call changes the picture. Shapes that must not
 * spill over an edge are drawn under a temporary clip. Four of the figures seed their own Rng with
 * a constant and take scattered details from it in sequence, so an added or removed draw shifts
 * the details that follow.
 */
#include "art/world/Figures.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/SurvivorLook.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake::world {

namespace {

struct Pt {
    double x, y;
};

// Strokes are centred on the path, so the pen is set to twice this value and the later fill covers
// the inner half.
const double OW = 4.0;  // outline half-width of the illustrations, in pixels

Rgba outlineInk() {
    return Ink::hex(0x120b08);
}

// Builds a path twice: an ink outline, then a fill lit from the top left.
void part(cairo_t* cr, const std::function<void()>& build, Rgba base, double ow = OW, double light = 1.18,
          double dark = 0.68) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    // The callback runs once for the outline and once for the fill, because cairo_stroke consumes
    // the path. It must therefore give the same path both times: a random draw inside it would
    // leave the fill out of step with its outline.
    build();
    if (ow > 0) {
        Ink::set(cr, outlineInk());
        cairo_set_line_width(cr, ow * 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    build();
    double x0, y0, x1, y1;
    // The gradient runs corner to corner over the shape's own bounding box, so small and large
    // parts get the same range of shading. An ellipse at (151, 100) with radii 41 and 48 gets a
    // gradient from about (110, 52) to (192, 148), with the plain base colour at its centre.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Ink::addStop(p, 0, Ink::shade(base, light));
    Ink::addStop(p, 0.5, base);
    Ink::addStop(p, 1, Ink::shade(base, dark));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // This drops only the local reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is added under a scaled matrix. cairo_restore brings the matrix back but
    // leaves the path alone, so the ellipse survives and a later stroke has an even width instead
    // of one stretched by rx and ry. Both radii must be non-zero, since cairo rejects a matrix
    // that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new subpath, the arc would be joined by a straight line to the current point of an
    // earlier shape.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void poly(cairo_t* cr, std::initializer_list<Pt> pts) {
    // After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a
    // move. Nothing is painted here, which lets callers gather several polygons and fill them
    // together.
    cairo_new_sub_path(cr);
    for (const Pt& p : pts) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// A smooth open curve through the points (Catmull-Rom).
void curve(cairo_t* cr, const std::vector<Pt>& p) {
    // Needs at least one point. With exactly one, the loop is skipped and only the move remains.
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Each segment runs from b to c and takes its tangents from the neighbours a and d. At the
        // ends the missing neighbour is replaced by the end point itself. For {128, 330}, {120,
        // 450}, {113, 548} the first segment has a = b, which gives control points near (126.7,
        // 350) and (122.5, 413.7).
        const Pt a = p[i == 0 ? 0 : i - 1], b = p[i], c = p[i + 1], d = p[i + 2 < p.size() ? i + 2 : i + 1];
        cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                       c.y - (d.y - b.y) / 6, c.x, c.y);
    }
}

// A limb: a thick rounded stroke with an ink outline and a soft light along its upper side.
void limb(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgba base) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    curve(cr, pts);
    Ink::set(cr, outlineInk());
    // The outline is the same stroke made wider: a limb of width 50 is drawn at 58 in ink, then at
    // 50 in colour, leaving 4 pixels of ink on each side. The path is preserved so that both
    // strokes share it.
    cairo_set_line_width(cr, width + OW * 2);
    cairo_stroke_preserve(cr);
    Ink::set(cr, base);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Shadow and highlight are the same curve redrawn thinner and shifted. At width 50 the shadow
    // is 20 wide and moved by (8, 6), which keeps it inside the coloured stroke.
    cairo_translate(cr, width * 0.16, width * 0.12);
    cairo_new_path(cr);
    curve(cr, pts);
    Ink::set(cr, Ink::shade(base, 0.72), 0.8);
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke(cr);
    // This shift adds to the previous one, so the net offset is -0.14 and -0.13 of the width: at
    // width 50, (-7, -6.5) from the true curve. Changing the shadow offset above moves the
    // highlight as well.
    cairo_translate(cr, -width * 0.3, -width * 0.25);
    cairo_new_path(cr);
    curve(cr, pts);
    Ink::set(cr, Ink::shade(base, 1.2), 0.6);
    cairo_set_line_width(cr, width * 0.22);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgba c) {
    cairo_save(cr);
    // The path is not cleared first, so callers must have none pending or it would be stroked
    // along with this line.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Ink::set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Glowing undead eyes.
void deadEye(cairo_t* cr, double cx, double cy, double r, Rgba glow) {
    // Three layers are stacked: a dark socket, a halo over it and a bright eye on top. For r = 7
    // the socket is 10.5 by 8.4, the halo is given a radius of 18.2 and the eye is 7 by 5.04.
    Ink::set(cr, Ink::hex(0x1a1208, 0.8));
    ellipse(cr, cx, cy, r * 1.5, r * 1.2);
    cairo_fill(cr);
    Ink::glow(cr, cx, cy, r * 2.6, Rgba{glow.r, glow.g, glow.b, 0.45});
    Ink::set(cr, Ink::shade(glow, 1.5));
    ellipse(cr, cx, cy, r, r * 0.72);
    cairo_fill(cr);
}

// A clawed hand: palm and fingers pointing along 'angle'.
void claw(cairo_t* cr, double cx, double cy, double r, double angle, Rgba skin) {
    // Four digits fan out in steps of 0.28 radians. The last one is shorter, and with an angle
    // near pi (a hand pointing left) it lies uppermost, like a thumb. For r = 16 the lengths are
    // 24.8 and 16. The extra r * 0.1 and r * 0.3 in y make the digits droop towards their tips.
    for (int f = -1; f <= 2; ++f) {
        const double a = angle + f * 0.28;
        const double l = r * (f == 2 ? 1.0 : 1.55);
        limb(cr,
             {{cx, cy},
              {cx + std::cos(a) * l * 0.6, cy + std::sin(a) * l * 0.6 + r * 0.1},
              {cx + std::cos(a) * l, cy + std::sin(a) * l + r * 0.3}},
             r * 0.42, skin);
    }
    // The palm comes last so that it hides where the digits meet.
    part(
        cr, [&]() { ellipse(cr, cx, cy, r, r * 0.85); }, skin);
}

void bloodStain(cairo_t* cr, Rng& rng, double cx, double cy, double r) {
    // The generator is taken by reference, so every stain advances the caller's sequence.
    Ink::set(cr, Ink::hex(0x5a0a08, 0.75));
    Ink::blob(cr, rng, cx, cy, r, r * 0.8, 0.35, 9);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Drips start within 0.6 r of the centre and end 0.8 r to 1.8 r below it. For r = 16 that
        // is up to 9.6 pixels sideways and 12.8 to 28.8 pixels down.
        const double x = cx + rng.range(-r, r) * 0.6;
        line(cr, x, cy, x + rng.range(-2, 2), cy + r * rng.range(0.8, 1.8), r * 0.18,
             Ink::hex(0x5a0a08, 0.75));
    }
}

}  // namespace

void Figures::survivor(cairo_t* cr) {
    const Rgba skin = survivor::SKIN, jeans = survivor::JEANS, jacket = survivor::JACKET;
    const Rgba leather = survivor::LEATHER, boot = survivor::BOOTS;
    // Legs and boots.
    limb(cr, {{128, 330}, {120, 450}, {113, 548}}, 50, jeans);
    limb(cr, {{174, 330}, {182, 450}, {189, 548}}, 50, jeans);
    Ink::set(cr, Ink::shade(jeans, 1.3), 0.6);
    ellipse(cr, 118, 452, 12, 7);
    cairo_fill(cr);
    // The boots cover the round leg ends. The left leg ends at y 548 with a cap radius of 25, so
    // it reaches 573, while the boot runs from 538 to 588.
    part(
        cr, [&]() { Ink::roundedRect(cr, 82, 538, 60, 50, 16); }, boot);
    part(
        cr, [&]() { Ink::roundedRect(cr, 160, 538, 60, 50, 16); }, boot);
    line(cr, 86, 578, 138, 578, 5, Ink::hex(0x120b08, 0.8));
    line(cr, 164, 578, 216, 578, 5, Ink::hex(0x120b08, 0.8));
    // Back arm (reaching to the pump), drawn under the gun.
    limb(cr, {{202, 180}, {230, 236}, {186, 228}}, 36, jacket);
    // Torso: an open field jacket over a dark shirt.
    part(
        cr,
        [&]() {
            // The jacket is painted after the legs and hides their rounded tops, which rise to y
            // 305.
            cairo_move_to(cr, 92, 168);
            cairo_curve_to(cr, 86, 230, 100, 300, 110, 342);
            cairo_line_to(cr, 192, 342);
            cairo_curve_to(cr, 202, 300, 214, 230, 208, 168);
            cairo_curve_to(cr, 180, 150, 120, 150, 92, 168);
            cairo_close_path(cr);
        },
        jacket);
    // Inner details use a thinner outline than the default, so the figure's silhouette stays the
    // heaviest line.
    part(
        cr,
        [&]() {
            poly(cr, {{134, 160}, {166, 160}, {170, 338}, {130, 338}});
        },
        Ink::hex(0x3a3634), 2.5);
    part(
        cr,
        [&]() {
            poly(cr, {{118, 158}, {148, 168}, {132, 214}});
        },
        Ink::shade(jacket, 1.1), 2.5);
    part(
        cr,
        [&]() {
            poly(cr, {{182, 158}, {152, 168}, {168, 214}});
        },
        Ink::shade(jacket, 1.1), 2.5);
    // Pockets.
    for (double px : {100.0, 172.0}) {
        Ink::roundedRect(cr, px, 250, 28, 30, 4);
        Ink::set(cr, Ink::shade(jacket, 0.7));
        cairo_fill(cr);
        line(cr, px, 252, px + 28, 252, 3, Ink::shade(jacket, 0.5));
    }
    // Bandolier with shells.
    limb(cr, {{100, 176}, {150, 250}, {196, 326}}, 16, leather);
    for (int i = 0; i < 7; ++i) {
        // Shells sit on the straight chord between the strap's end points, from t = 0.1 to 0.82,
        // that is from (109.6, 191) to about (178.7, 299). This works because the strap's middle
        // point, (150, 250), is almost on that chord. If the strap is moved, these numbers must
        // follow.
        const double t = 0.1 + i * 0.12;
        const double x = 100 + (196 - 100) * t, y = 176 + (326 - 176) * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The chord slopes at atan2(150, 96), about 1.0 radian, so this turn lays each shell's
        // long side across the strap.
        cairo_rotate(cr, 1.0);
        Ink::roundedRect(cr, -4, -8, 8, 16, 2);
        Ink::set(cr, outlineInk());
        cairo_set_line_width(cr, 2);
        cairo_stroke_preserve(cr);
        Ink::set(cr, survivor::SHELLS);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Belt.
    part(
        cr, [&]() { cairo_rectangle(cr, 106, 326, 90, 18); }, leather, 3);
    part(
        cr, [&]() { cairo_rectangle(cr, 140, 324, 22, 22); }, Ink::hex(0xb0a080), 2.5);
    // Neck and head.
    part(
        cr, [&]() { cairo_rectangle(cr, 134, 126, 34, 40); }, Ink::shade(skin, 0.85), 3);
    // The ears are centred on the left and right edges of the head, x 110 and 192, so the head
    // painted after them covers their inner halves.
    part(
        cr, [&]() { ellipse(cr, 110, 108, 9, 13); }, skin, 3);
    part(
        cr, [&]() { ellipse(cr, 192, 108, 9, 13); }, skin, 3);
    part(
        cr, [&]() { ellipse(cr, 151, 100, 41, 48); }, skin);
    // Stubble and jaw shadow.
    cairo_save(cr);
    ellipse(cr, 151, 100, 41, 48);
    // The clip repeats the head's ellipse. The shadow reaches down to y 162 but the chin ends at
    // 148, so without the clip it would darken the neck.
    cairo_clip(cr);
    Ink::set(cr, Ink::hex(0x5a3a2a, 0.28));
    ellipse(cr, 151, 138, 40, 24);
    cairo_fill(cr);
    cairo_restore(cr);
    // Hair and the red headband with its tails.
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 109, 96);
            cairo_curve_to(cr, 104, 56, 140, 40, 160, 46);
            cairo_curve_to(cr, 186, 46, 200, 70, 193, 96);
            // The zigzag is the fringe. Its upper notches end up behind the headband, and its
            // lower tips, at y 90 to 92, show beneath it.
            cairo_line_to(cr, 184, 82);
            cairo_line_to(cr, 172, 90);
            cairo_line_to(cr, 160, 78);
            cairo_line_to(cr, 146, 90);
            cairo_line_to(cr, 132, 78);
            cairo_line_to(cr, 120, 92);
            cairo_close_path(cr);
        },
        survivor::HAIR);
    // The tails go before the band so that the band covers their roots.
    limb(cr, {{190, 78}, {214, 74}, {236, 88}}, 10, survivor::HEADBAND_TAIL);
    limb(cr, {{190, 80}, {210, 86}, {224, 106}}, 9, survivor::HEADBAND_TAIL_UNDER);
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 110, 72);
            cairo_curve_to(cr, 140, 62, 166, 62, 193, 72);
            cairo_line_to(cr, 193, 86);
            cairo_curve_to(cr, 166, 76, 140, 76, 110, 86);
            cairo_close_path(cr);
        },
        survivor::HEADBAND, 3);
    // Face.
    line(cr, 124, 96, 144, 101, 6, survivor::HAIR);
    line(cr, 158, 101, 178, 96, 6, survivor::HAIR);
    for (double ex : {134.0, 168.0}) {
        Ink::set(cr, Ink::hex(0xf8f4ec));
        ellipse(cr, ex, 109, 7, 4.5);
        cairo_fill(cr);
        Ink::set(cr, Ink::hex(0x3a5a3a));
        // Iris and pupil are shifted by the same one pixel, which turns the gaze slightly to the
        // right.
        cairo_arc(cr, ex + 1, 109, 3.6, 0, 2 * M_PI);
        cairo_fill(cr);
        Ink::set(cr, outlineInk());
        cairo_arc(cr, ex + 1, 109, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    line(cr, 151, 112, 147, 124, 3, Ink::hex(0x8a5a40));
    line(cr, 140, 136, 163, 134, 4, Ink::hex(0x5a2a20));
    line(cr, 176, 118, 184, 130, 3, Ink::hex(0xb06050));  // scar
    // Shotgun across the body, then the hands on it.
    cairo_save(cr);
    cairo_translate(cr, 160, 251);
    // The negative angle, about -44.7 degrees, turns the gun's local x axis up and to the right.
    // The hands at (119, 291) and (186, 228) lie within about two pixels of that axis through
    // (160, 251), so gun, hands and arm ends have to be moved together.
    cairo_rotate(cr, std::atan2(-202.0, 204.0));
    Kit::shotgun(cr, 0, 0, 300, Ink::hex(0x6b5640), outlineInk(), 4);
    cairo_restore(cr);
    limb(cr, {{98, 180}, {74, 262}, {119, 291}}, 38, jacket);
    part(
        cr, [&]() { ellipse(cr, 119, 291, 18, 16); }, skin);
    // This hand belongs to the back arm, which was painted earlier; drawing it here puts its grip
    // in front of the gun.
    part(
        cr, [&]() { ellipse(cr, 186, 228, 17, 15); }, skin);
    line(cr, 110, 286, 128, 282, 2.5, Ink::hex(0x8a5a40));
    line(cr, 178, 224, 194, 220, 2.5, Ink::hex(0x8a5a40));
}

void Figures::walker(cairo_t* cr) {
    const Rgba skin = Ink::hex(0x93a873), shirt = Ink::hex(0x5d6f86), trousers = Ink::hex(0x4a3e30);
    Rng rng(7101);
    // Far arm, reaching left behind the body.
    limb(cr, {{212, 162}, {134, 172}, {62, 160}}, 28, skin);
    // The sleeve retraces the start of the arm but is 6 pixels wider, so it wraps the skin by 3 on
    // each side and stops short of the forearm.
    limb(cr, {{212, 162}, {170, 168}}, 34, Ink::shade(shirt, 0.85));
    claw(cr, 56, 160, 16, M_PI + 0.1, skin);
    // Legs.
    limb(cr, {{152, 290}, {144, 330}, {140, 372}}, 42, trousers);
    limb(cr, {{196, 290}, {204, 330}, {208, 372}}, 42, trousers);
    // Hunched torso in a torn shirt.
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 114, 156);
            cairo_curve_to(cr, 150, 132, 206, 128, 232, 146);
            cairo_curve_to(cr, 236, 210, 222, 270, 214, 302);
            // The hem zigzags between y 292 and 308 to look torn. The legs' rounded tops start
            // higher, at y 269, and stay hidden behind the shirt.
            cairo_line_to(cr, 200, 292);
            cairo_line_to(cr, 186, 306);
            cairo_line_to(cr, 170, 294);
            cairo_line_to(cr, 154, 308);
            cairo_line_to(cr, 138, 296);
            cairo_curve_to(cr, 126, 250, 112, 200, 114, 156);
            cairo_close_path(cr);
        },
        shirt);
    // A rip showing the grey-green skin and ribs.
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 160, 200);
            cairo_line_to(cr, 196, 194);
            cairo_line_to(cr, 204, 232);
            cairo_line_to(cr, 184, 252);
            cairo_line_to(cr, 158, 240);
            cairo_close_path(cr);
        },
        Ink::shade(skin, 0.85), 3);
    for (int i = 0; i < 3; ++i) {
        line(cr, 166, 208 + i * 12, 194, 204 + i * 12, 3, Ink::hex(0x4a5a38, 0.8));
    }
    bloodStain(cr, rng, 136, 180, 16);
    bloodStain(cr, rng, 212, 256, 12);
    bloodStain(cr, rng, 180, 150, 10);
    // Head, lolling forward.
    part(
        cr, [&]() { cairo_rectangle(cr, 150, 118, 34, 36); }, Ink::shade(skin, 0.8), 3);
    part(
        cr, [&]() { ellipse(cr, 142, 98, 41, 45); }, skin);
    cairo_save(cr);
    ellipse(cr, 142, 98, 41, 45);
    // This clip stays active through the hair as well. The first strand starts at y 62, where the
    // skull's edge is near y 67, so the clip trims it to the head.
    cairo_clip(cr);
    Ink::set(cr, Ink::hex(0x3a4a2a, 0.3));
    ellipse(cr, 170, 110, 30, 50);
    cairo_fill(cr);
    // Sparse hair.
    for (int i = 0; i < 9; ++i) {
        const double x = 112 + i * 7;
        line(cr, x, 62 + (i % 3) * 3, x + rng.range(-6, 6), 78 + rng.range(0, 8), 4, Ink::hex(0x2a261c, 0.9));
    }
    cairo_restore(cr);
    // Painted after the head, this ear shows whole, which suits a face turned to the left.
    part(
        cr, [&]() { ellipse(cr, 180, 98, 8, 12); }, skin, 3);
    deadEye(cr, 122, 96, 7, Ink::hex(0xf0e040));
    deadEye(cr, 154, 92, 7, Ink::hex(0xf0e040));
    // Gaping mouth with broken teeth.
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 112, 118);
            cairo_curve_to(cr, 124, 112, 144, 112, 152, 118);
            cairo_curve_to(cr, 150, 136, 120, 142, 112, 118);
            cairo_close_path(cr);
        },
        Ink::hex(0x3a0a08), 3);
    Ink::set(cr, Ink::hex(0xe8dcb0));
    for (int i = 0; i < 4; ++i) {
        // The factor is 8.0 because the braces forbid narrowing: a non-constant int expression
        // would not convert to the double fields of Pt. The four triangles point down and are
        // filled together after the loop.
        poly(cr, {{118 + i * 8.0, 117}, {124 + i * 8.0, 117}, {121 + i * 8.0, 124}});
    }
    cairo_fill(cr);
    line(cr, 124, 134, 122, 150, 3, Ink::hex(0x7a1010, 0.8));
    // Near arm, reaching out with a torn sleeve.
    limb(cr, {{126, 168}, {80, 196}, {44, 196}}, 30, skin);
    limb(cr, {{126, 168}, {96, 184}}, 38, shirt);
    claw(cr, 40, 196, 17, M_PI - 0.05, skin);
}

void Figures::brute(cairo_t* cr) {
    const Rgba skin = Ink::hex(0x7f8f70), denim = Ink::hex(0x3e4a5c);
    Rng rng(7202);
    // Stubby legs in overalls.
    limb(cr, {{170, 318}, {164, 360}, {160, 410}}, 72, denim);
    limb(cr, {{252, 318}, {258, 360}, {262, 410}}, 72, denim);
    // The huge torso.
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 66, 130);
            cairo_curve_to(cr, 120, 84, 270, 76, 318, 122);
            cairo_curve_to(cr, 332, 200, 312, 290, 292, 336);
            cairo_line_to(cr, 124, 336);
            cairo_curve_to(cr, 96, 280, 60, 200, 66, 130);
            cairo_close_path(cr);
        },
        skin);
    // Pecs and belly lines.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Ink::set(cr, Ink::hex(0x2a3420, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 110, 190);
    cairo_curve_to(cr, 150, 214, 180, 212, 196, 196);
    cairo_move_to(cr, 204, 196);
    cairo_curve_to(cr, 224, 214, 260, 214, 290, 188);
    cairo_move_to(cr, 200, 150);
    cairo_line_to(cr, 200, 230);
    // The three lines share one stroke, so the half-transparent ink does not darken where they
    // touch.
    cairo_stroke(cr);
    cairo_restore(cr);
    // Stitched scar across the chest.
    line(cr, 120, 160, 250, 240, 5, Ink::hex(0x6a2a2a, 0.9));
    for (int i = 0; i < 8; ++i) {
        // The half step centres the stitches along the scar: the first is at (128.1, 165) and the
        // last at (241.9, 235). Each runs up to the right, nearly at right angles to the scar.
        const double t = (i + 0.5) / 8;
        const double x = 120 + 130 * t, y = 160 + 80 * t;
        line(cr, x - 6, y + 8, x + 6, y - 8, 3, Ink::hex(0x1a1410));
    }
    // Overall bib and straps.
    part(
        cr,
        [&]() {
            poly(cr, {{136, 246}, {276, 240}, {292, 338}, {122, 338}});
        },
        denim);
    limb(cr, {{146, 250}, {120, 150}, {118, 112}}, 18, denim);
    limb(cr, {{266, 246}, {286, 150}, {280, 106}}, 18, denim);
    // The buttons are painted over the strap ends to hide the joins with the bib.
    part(
        cr, [&]() { ellipse(cr, 148, 256, 8, 8); }, Ink::hex(0xc8b070), 2.5);
    part(
        cr, [&]() { ellipse(cr, 264, 252, 8, 8); }, Ink::hex(0xc8b070), 2.5);
    part(
        cr, [&]() { Ink::roundedRect(cr, 182, 268, 50, 36, 5); }, Ink::shade(denim, 0.85), 3);
    bloodStain(cr, rng, 150, 300, 14);
    bloodStain(cr, rng, 256, 286, 11);
    // Small head sunk between the shoulders.
    part(
        cr, [&]() { ellipse(cr, 192, 88, 40, 42); }, skin);
    cairo_save(cr);
    ellipse(cr, 192, 88, 40, 42);
    cairo_clip(cr);
    Ink::set(cr, Ink::hex(0x2a3420, 0.3));
    ellipse(cr, 220, 96, 26, 44);
    cairo_fill(cr);
    cairo_restore(cr);
    // Heavy brow, eyes, under-bite with tusks.
    part(
        cr, [&]() { Ink::roundedRect(cr, 158, 70, 68, 16, 8); }, Ink::shade(skin, 0.8), 3);
    deadEye(cr, 176, 92, 6, Ink::hex(0xff8a30));
    deadEye(cr, 208, 92, 6, Ink::hex(0xff8a30));
    part(
        cr, [&]() { Ink::roundedRect(cr, 166, 106, 52, 18, 7); }, Ink::hex(0x3a0a08), 3);
    Ink::set(cr, Ink::hex(0xe8dcb0));
    // The tusks point upward, from y 122 to 104, and so rise just past the mouth's top edge at
    // 106.
    poly(cr, {{172, 122}, {180, 122}, {176, 104}});
    poly(cr, {{204, 122}, {212, 122}, {208, 104}});
    cairo_fill(cr);
    // Stitches over the scalp.
    line(cr, 170, 58, 214, 56, 4, Ink::hex(0x4a2020, 0.9));
    for (int i = 0; i < 5; ++i) {
        line(cr, 174 + i * 9, 50, 174 + i * 9, 64, 2.5, Ink::hex(0x1a1410));
    }
    // Massive arms with fists.
    limb(cr, {{86, 140}, {44, 240}, {70, 330}}, 74, skin);
    limb(cr, {{298, 136}, {322, 240}, {298, 330}}, 72, skin);
    part(
        cr, [&]() { ellipse(cr, 70, 342, 40, 36); }, Ink::shade(skin, 0.9));
    part(
        cr, [&]() { ellipse(cr, 296, 342, 38, 34); }, Ink::shade(skin, 0.9));
    for (double fx : {70.0, 296.0}) {
        for (int k = -1; k <= 1; ++k) {
            // The offsets from the fist centre are -22, -8 and +6, so the left fist gets creases
            // at x 48, 62 and 76.
            line(cr, fx - 22 + (k + 1) * 14, 358, fx - 22 + (k + 1) * 14, 372, 3, Ink::hex(0x2a3420, 0.7));
        }
    }
    // Veins.
    cairo_save(cr);
    // The veins lie on the arms, so they must come after them.
    Ink::set(cr, Ink::hex(0x4a5a6a, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 50, 220);
    cairo_curve_to(cr, 56, 240, 48, 260, 60, 290);
    cairo_move_to(cr, 318, 210);
    cairo_curve_to(cr, 312, 240, 322, 260, 310, 290);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Figures::martha(cairo_t* cr) {
    const Rgba skin = Ink::hex(0xa9b45c), dress = Ink::hex(0x6a3a6a), pus = Ink::hex(0xd8ff50);
    Rng rng(7303);
    // Stubby arms.
    limb(cr, {{82, 150}, {44, 226}, {58, 286}}, 36, skin);
    limb(cr, {{246, 150}, {284, 226}, {270, 288}}, 36, skin);
    part(
        cr, [&]() { ellipse(cr, 58, 292, 17, 15); }, skin);
    part(
        cr, [&]() { ellipse(cr, 270, 294, 17, 15); }, skin);
    // The bloated body.
    part(
        cr, [&]() { ellipse(cr, 164, 232, 122, 118); }, skin);
    cairo_save(cr);
    ellipse(cr, 164, 232, 122, 118);
    // The clip holds until the restore after the bruise, so the dress can be drawn from x 30 to
    // 300 and still end at the body's edge, 42 to 286.
    cairo_clip(cr);
    // Dress remnants over the top.
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 30, 140);
            cairo_curve_to(cr, 100, 112, 230, 112, 300, 140);
            cairo_line_to(cr, 300, 196);
            cairo_line_to(cr, 270, 186);
            cairo_line_to(cr, 250, 214);
            cairo_line_to(cr, 226, 190);
            cairo_line_to(cr, 196, 220);
            cairo_line_to(cr, 170, 194);
            cairo_line_to(cr, 140, 222);
            cairo_line_to(cr, 116, 192);
            cairo_line_to(cr, 90, 216);
            cairo_line_to(cr, 64, 188);
            cairo_line_to(cr, 30, 200);
            cairo_close_path(cr);
        },
        dress);
    // Polka dots on the dress.
    Ink::set(cr, Ink::hex(0xe8c0e0, 0.45));
    for (int i = 0; i < 14; ++i) {
        // Integer division gives the row and the remainder the column. The second row is moved by
        // half a column: i = 9 is column 2 of row 1, at (140, 176). Both rows stay above the torn
        // hem, whose highest notch is at y 186.
        cairo_arc(cr, 50 + (i % 7) * 36 + (i / 7) * 18, 150 + (i / 7) * 26, 4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Stretch marks and bruises.
    Ink::set(cr, Ink::hex(0x6a7a2a, 0.5));
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 32;
        cairo_move_to(cr, x, 250 + (i % 2) * 10);
        cairo_curve_to(cr, x + 6, 270, x - 4, 290, x + 4, 312);
    }
    cairo_stroke(cr);
    Ink::glow(cr, 110, 290, 40, Ink::hex(0x5a3a5a, 0.3));
    cairo_restore(cr);
    // Glowing pustules.
    for (int i = 0; i < 9; ++i) {
        // Position and size are drawn before the callback is built, so outline and fill agree. The
        // body clip is already lifted, so a spot near the edge can bulge past the outline.
        const double x = rng.range(70, 260), y = rng.range(210, 330), r = rng.range(7, 15);
        Ink::glow(cr, x, y, r * 2.4, Ink::hex(0xc8ff40, 0.35));
        part(
            cr, [&]() { ellipse(cr, x, y, r, r * 0.9); }, pus, 3, 1.3, 0.6);
        Ink::set(cr, Ink::hex(0xffffff, 0.7));
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Belly button.
    line(cr, 160, 262, 166, 274, 5, Ink::hex(0x4a5a1a, 0.8));
    // Head, with a grey bun and curlers.
    part(
        cr, [&]() { ellipse(cr, 164, 34, 30, 26); }, Ink::hex(0x7a7884));
    part(
        cr, [&]() { ellipse(cr, 164, 80, 38, 40); }, skin);
    part(
        cr,
        [&]() {
            cairo_move_to(cr, 126, 78);
            cairo_curve_to(cr, 124, 44, 204, 44, 202, 78);
            cairo_curve_to(cr, 186, 62, 142, 62, 126, 78);
            cairo_close_path(cr);
        },
        Ink::hex(0x7a7884));
    for (double cx : {140.0, 164.0, 188.0}) {
        part(
            cr, [&]() { Ink::roundedRect(cr, cx - 9, 46, 18, 11, 5); }, Ink::hex(0xf0a0c0), 2.5);
    }
    deadEye(cr, 150, 84, 6, pus);
    deadEye(cr, 178, 84, 6, pus);
    part(
        cr, [&]() { ellipse(cr, 164, 104, 12, 8); }, Ink::hex(0x3a1a08), 2.5);
    // Drool.
    limb(cr, {{168, 108}, {170, 124}, {168, 136}}, 6, pus);
}

void Figures::spore(cairo_t* cr) {
    const Rgba flesh = Ink::hex(0x8a2e58), glowC = Ink::hex(0xffb040);
    Rng rng(7404);
    // Roots spreading over the ground.
    for (int i = 0; i < 7; ++i) {
        // Angles run from 0.05 pi to 0.95 pi, where the sine is positive, so the roots spread
        // sideways and down. They start at y 236, behind the pod painted next, whose lower edge is
        // at 264.
        const double a = M_PI * (0.05 + i * 0.15);
        const double ex = 150 + std::cos(a) * 140, ey = 250 + std::sin(a) * 40;
        limb(cr, {{150, 236}, {150 + std::cos(a) * 70, 246 + std::sin(a) * 20}, {ex, ey}}, 12 - (i % 3) * 2,
             Ink::shade(flesh, 0.7));
    }
    // The pod, ribbed like a gourd.
    part(
        cr, [&]() { ellipse(cr, 150, 160, 112, 104); }, flesh, OW, 1.3, 0.55);
    cairo_save(cr);
    ellipse(cr, 150, 160, 112, 104);
    cairo_clip(cr);
    cairo_set_line_width(cr, 5);
    for (int i = -3; i <= 3; ++i) {
        Ink::set(cr, Ink::hex(0x3a0a24, 0.5));
        cairo_move_to(cr, 150 + i * 30, 58);
        // The controls lie farther out than the ends, which bends the ribs like the pod's sides.
        // For i = 2 the ends are at x 210, the controls at 246 and the widest point at 237. The
        // clip trims the parts that start above the pod's edge.
        cairo_curve_to(cr, 150 + i * 48, 120, 150 + i * 48, 200, 150 + i * 30, 266);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Glowing sacs.
    for (int i = 0; i < 8; ++i) {
        // Polar placement with y flattened to 0.8 keeps the sac centres on the pod, at most 85
        // pixels sideways and 68 up or down from (150, 168).
        const double a = rng.range(0, 2 * M_PI), d = rng.range(30, 85);
        const double x = 150 + std::cos(a) * d, y = 168 + std::sin(a) * d * 0.8, r = rng.range(8, 16);
        Ink::glow(cr, x, y, r * 2.5, Ink::hex(0xffa030, 0.4));
        part(
            cr, [&]() { ellipse(cr, x, y, r, r); }, glowC, 3, 1.35, 0.7);
    }
    // The maw at the top, with spores rising.
    part(
        cr, [&]() { ellipse(cr, 150, 70, 40, 18); }, Ink::hex(0x2a0614), 3);
    Ink::glow(cr, 150, 70, 36, Ink::hex(0xffd060, 0.45));
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(110, 190), y = rng.range(6, 56), r = rng.range(2, 5);
        Ink::set(cr, Ink::hex(0xffe080, rng.range(0.5, 0.9)));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Teeth around the maw.
    Ink::set(cr, Ink::hex(0xf0e4c8));
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI * (0.1 + i * 0.1);
        // The teeth follow the maw's lower rim from left to right, from about x 116 to 179, and
        // point up into the opening.
        const double x = 150 - std::cos(a) * 36, y = 74 + std::sin(a) * 12;
        poly(cr, {{x - 4, y}, {x + 4, y}, {x, y - 10}});
    }
    cairo_fill(cr);
}

}  // namespace assetbake::world
