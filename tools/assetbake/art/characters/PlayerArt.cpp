// The survivor's atlas: legs, the three armed torsos with their shot clips, the head, the range ring,
// the reload dial and the eight pickups.
#include <algorithm>
#include <cmath>
#include <string>

#include "BakeTypes.h"
#include "art/SurvivorLook.h"
#include "art/characters/CharacterBrush.h"
#include "art/characters/WalkingFeet.h"

namespace assetbake {
namespace {

using chars::CharacterBrush;
using chars::FeetStyle;
using chars::Paint;
using chars::WalkingFeet;
using B = CharacterBrush;

// Paints each sprite of the player atlas with Cairo vector calls and returns them as one list of
// named images. drawAtlasPlayer at the end drives everything: for each image it passes a lambda to
// CharacterBrush::square, which sets up the scale and the centred origin, runs the lambda and
// converts the canvas. The torso clips share one recoil curve, kick(), whose value moves gun,
// hands and flash together. Nothing is kept between images except the Cairo context's own state
// within one drawing, so the order of calls inside a painter decides what covers what.
constexpr int FEET_FRAMES = 21;
// The length of the shot clips is also the size of the kick table and the divisor of the shotgun's
// pump timing. Raising it without adding table entries would give the extra frames a kick of 0;
// the pump would keep its frame timing, as its phase, centre and half width all divide by this
// count.
constexpr int SHOT_FRAMES = 11;
// Outline width in game units; at 2 px per unit it comes out as 1.1 px.
constexpr double LW = 0.55;

// The survivor wears what the menu's illustration shows (art/SurvivorLook.h), bare hands included.
Paint gunmetal() {
    return B::hex(0x30363d);
}

// How hard a shot kicks on each frame of the clip: the flash as the jolt starts, the peak on the next
// frame, then an easing recovery.
double kick(int frame) {
    // Both ends are 0, so the clip starts and finishes in the rest pose. The frame indexes the
    // table directly and has to stay within 0 to SHOT_FRAMES - 1. Callers multiply the value by
    // their own recoil distance: frame 3 of the pistol gives -2.8 * 0.72 = -2.016 units.
    static const double K[SHOT_FRAMES] = {0, 0.45, 1.0, 0.72, 0.5, 0.33, 0.2, 0.11, 0.05, 0.02, 0};
    return K[frame];
}

// ---------------------------------------------------------------- body pieces

void backpack(cairo_t* cr) {
    const double x0 = -8.0, y0 = -4.2, w = 4.6, h = 8.4, r = 1.6;
    // Starts the outline without a current point; otherwise cairo_arc would join the first corner
    // to whatever point was left before. The straight sides need no calls of their own, because
    // each later arc is joined to the end of the previous one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x0 + r, y0 + r, r, B::PI, 1.5 * B::PI);
    cairo_arc(cr, x0 + w - r, y0 + r, r, 1.5 * B::PI, 2 * B::PI);
    cairo_arc(cr, x0 + w - r, y0 + h - r, r, 0, 0.5 * B::PI);
    cairo_arc(cr, x0 + r, y0 + h - r, r, 0.5 * B::PI, B::PI);
    cairo_close_path(cr);
    B::shadePath(cr, x0 + w / 2, 0, w / 2, h / 2, B::hex(0x7a5632), LW);
    // Flap, buckle strap and a rolled bedroll on top.
    B::line(cr, -6.0, -3.6, -6.0, 3.6, B::hex(0x000000, 0.3), 0.5);
    B::line(cr, -7.2, 0, -4.4, 0, survivor::LEATHER, 0.9);
    B::dome(cr, -8.3, 0, 1.2, 4.4, 0, B::hex(0x5d6a3a), LW);
    B::line(cr, -8.3, -1.6, -8.3, -1.6, B::hex(0x000000), 0.1);
}

// The twist is in radians; a positive one turns +x towards +y, which sets the +y (right) shoulder
// back. At 0.10 the shoulder edge at y = 6.4 moves back by about 0.64 units. The rotation ends
// with this method's restore, so arms and guns drawn afterwards use untwisted coordinates.
void shoulders(cairo_t* cr, double twist) {
    cairo_save(cr);
    cairo_rotate(cr, twist);
    // The pack goes first so that the jacket covers its front edge: the pack ends at x = -3.4 and
    // the jacket's dome begins at -4.4.
    backpack(cr);
    B::dome(cr, -0.4, 0, 4.0, 6.4, 0, survivor::JACKET, LW);
    // Straps of the pack running over the shoulders, and a collar.
    for (int side = -1; side <= 1; side += 2) {
        B::line(cr, -3.6, side * 3.1, 2.4, side * 3.4, survivor::LEATHER, 1.0);
    }
    cairo_move_to(cr, 1.9, -3.0);
    cairo_curve_to(cr, 3.5, -1.4, 3.5, 1.4, 1.9, 3.0);
    B::set(cr, B::shade(survivor::JACKET, 0.65));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// An arm from the shoulder through a bent elbow to a bare hand.
void arm(cairo_t* cr, double sx, double sy, double ex, double ey, double hx, double hy) {
    // The forearm is drawn before the upper arm, so the wider sleeve (2.7 against 2.3) closes over
    // the joint at the elbow. The hand comes last and hides the forearm's round end.
    B::limb(cr, ex, ey, hx, hy, 2.3, B::shade(survivor::JACKET, 0.92), LW);
    B::limb(cr, sx, sy, ex, ey, 2.7, survivor::JACKET, LW);
    // Cuff.
    const double cx = ex + (hx - ex) * 0.78, cy = ey + (hy - ey) * 0.78;
    // The cuff covers 78% to 86% of the way from elbow to hand, so it follows the arm at any pose.
    // With the elbow at x = 7.2 and the hand at 14.8 it runs from about 13.13 to 13.74.
    B::limb(cr, cx, cy, cx + (hx - ex) * 0.08, cy + (hy - ey) * 0.08, 2.5, B::shade(survivor::JACKET, 0.7),
            LW * 0.6);
    B::dome(cr, hx, hy, 1.25, 1.15, 0, survivor::SKIN, LW, 1.6, 0.8);
}

// Draws a soft glow, a star and a pale core, in that order, so that the hottest part lies on top.
// The star has 14 corners: even ones are spikes, odd ones are notches at 0.45 of the size. A size
// of zero or less draws nothing.
void muzzleFlash(cairo_t* cr, double x, double y, double size) {
    if (size <= 0) {
        return;
    }
    B::glow(cr, x + size * 0.6, y, size * 1.9, B::hex(0xffb040, 0.55));
    const int rays = 7;
    cairo_new_path(cr);
    for (int i = 0; i < rays * 2; ++i) {
        const double ang = i * B::PI / rays;
        const double fwd = std::max(0.0, std::cos(ang));
        // Spikes grow with the square of how far they point forward. The one straight ahead
        // reaches 2.4 times the size, those pointing sideways or back stay at 0.9, and the 0.8
        // below flattens the star across the barrel.
        const double r = (i % 2 == 0) ? size * (0.9 + 1.5 * fwd * fwd) : size * 0.45;
        const double px = x + std::cos(ang) * r, py = y + std::sin(ang) * r * 0.8;
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    B::set(cr, B::hex(0xffc63d));
    cairo_fill(cr);
    B::ellipse(cr, x + size * 0.5, y, size * 0.9, size * 0.55);
    B::set(cr, B::hex(0xfff6d8));
    cairo_fill(cr);
}

// The flash bursts from the barrel's end, which the recoil has pulled back by dx from the muzzle point.
void flashFor(cairo_t* cr, int frame, double x, double y, double dx, double size) {
    // The flash lives for two frames, full on frame 1 and at 45% on the peak of the recoil; the
    // other frames draw none.
    if (frame == 1) {
        muzzleFlash(cr, x + dx, y, size);
    } else if (frame == 2) {
        muzzleFlash(cr, x + dx, y, size * 0.45);
    }
}

// A long box seen from above with a highlight along its top.
void bar(cairo_t* cr, double x0, double x1, double cy, double w, Paint c) {
    cairo_rectangle(cr, x0, cy - w / 2, x1 - x0, w);
    // The gradient spans exactly the bar's width, so thin barrels and thick stocks get the same
    // highlight and shade. Its coordinates are in the current user space and turn with the bar
    // when the caller has rotated the context, as the flying shell does. Only the colour's r, g
    // and b are used, not its alpha.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - w / 2, 0, cy + w / 2);
    const Paint hi = B::shade(c, 1.35), lo = B::shade(c, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // The path is kept for the outline stroke below. The pattern can be released straight
    // afterwards, since the context holds its own reference while it is the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    B::set(cr, B::outline());
    cairo_set_line_width(cr, LW);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- armed torsos

void pistolTorso(cairo_t* cr, int frame) {
    // The hands take the whole recoil and the elbows 60% of it, while the shoulders hold their
    // place, so the arms fold as the gun comes back. At the peak dx is -2.8 and the right hand
    // goes from x = 15.2 to 12.4.
    const double k = kick(frame);
    const double dx = -2.8 * k;
    shoulders(cr, -0.04 * k);
    const double hx = 15.2 + dx;
    arm(cr, 0.6, -5.5, 7.2 + dx * 0.6, -4.4, hx - 0.4, -0.9);
    arm(cr, 0.6, 5.5, 7.2 + dx * 0.6, 4.4, hx, 0.9);
    // The pistol, shortened a touch as the muzzle climbs.
    const double len = 9.6 * (1 - 0.12 * k);
    bar(cr, hx - 0.6, hx - 0.6 + len, 0, 1.7, gunmetal());
    B::line(cr, hx + 0.4, -0.3, hx - 0.6 + len - 0.6, -0.3, B::hex(0x9aa6b2, 0.8), 0.3);
    B::line(cr, hx - 0.6 + len - 0.5, 0, hx - 0.6 + len - 0.5, 0, B::hex(0x000000), 0.1);
    // Hands wrapped round the grip.
    B::dome(cr, hx, 0.2, 1.3, 1.25, 0, survivor::SKIN, LW, 1.6, 0.8);
    // The muzzle point includes the barrel's shortening as well as dx, which keeps the flash 0.2
    // units inside the barrel's end on both flash frames. At the peak the barrel ends at 12.4 -
    // 0.6 + 8.448 = 20.248 and the flash sits at 20.048.
    flashFor(cr, frame, 24.0 - 9.6 * 0.12 * k, 0, dx, 1.8);
}

// The gun lies along y = 4, off the body's axis, and is layered between the arms: the left arm
// below it, the right arm above it. The left hand is then painted again over the handguard, so
// that its fingers seem to close round it.
void rifleTorso(cairo_t* cr, int frame) {
    const double k = kick(frame);
    const double dx = -2.0 * k;
    shoulders(cr, 0.10 - 0.05 * k);  // bladed stance, the right shoulder set back into the stock
    const double y = 4.0;
    // Left hand forward on the handguard, right hand on the grip.
    arm(cr, 1.2, -5.2, 8.0 + dx * 0.5, -2.6, 14.5 + dx, y - 0.9);
    // Stock, receiver, handguard, barrel and muzzle brake.
    bar(cr, -0.6 + dx, 4.6 + dx, y, 2.0, B::hex(0x2a2b2c));
    // Each part starts 0.2 units before the previous one ends at rest (receiver at 4.4, stock to
    // 4.6), so that no gap shows between them. A change to one length has to be carried on to its
    // neighbours and to the muzzle at 24.0.
    bar(cr, 4.4 + dx, 11.2 + dx, y, 1.9, gunmetal());
    bar(cr, 11.0 + dx, 18.5 + dx, y, 1.7, B::hex(0x4a4f45));
    bar(cr, 18.4 + dx, 22.8 * (1 - 0.02 * k) + dx, y, 0.9, B::hex(0x24282c));
    bar(cr, 22.6 + dx, 24.0 + dx, y, 1.3, B::hex(0x1c1f22));
    // A red-dot sight on top.
    B::dome(cr, 7.6 + dx, y, 1.3, 0.8, 0, B::hex(0x1c1f22), LW * 0.8);
    cairo_arc(cr, 8.3 + dx, y, 0.3, 0, B::TAU);
    B::set(cr, B::hex(0xff4a2a));
    cairo_fill(cr);
    arm(cr, 0.4, 5.6, 3.0 + dx * 0.4, 8.0, 5.8 + dx, y + 0.7);
    B::dome(cr, 14.5 + dx, y - 0.4, 1.3, 1.2, 0, survivor::SKIN, LW, 1.6, 0.8);
    flashFor(cr, frame, 24.0, y, dx, 1.8);
}

// Two movements are added here: dx carries the whole gun back, and pump slides the fore-end and
// the left hand along the barrel. The left elbow takes half of each. Parts that must stay with the
// pump need both offsets.
void shotgunTorso(cairo_t* cr, int frame) {
    const double k = kick(frame);
    const double dx = -3.4 * k;
    // The pump racks back and forward after the recoil has settled.
    const double pump = -2.6 * B::bump((frame - 3.0) / SHOT_FRAMES, 2.5 / SHOT_FRAMES, 2.6 / SHOT_FRAMES);
    shoulders(cr, 0.12 - 0.07 * k);
    const double y = 6.0;
    arm(cr, 1.2, -5.0, 6.4 + dx * 0.5 + pump * 0.5, -1.0, 11.3 + dx + pump, y - 1.0);
    bar(cr, -2.0 + dx, 3.8 + dx, y, 2.2, B::hex(0x7a4a26));  // wooden stock
    bar(cr, 3.6 + dx, 7.6 + dx, y, 2.0, gunmetal());
    bar(cr, 7.4 + dx, 16.0 + dx, y, 1.2, B::hex(0x24282c));
    bar(cr, 9.4 + dx + pump, 13.4 + dx + pump, y, 2.0, B::hex(0x8a5630));  // pump grip
    for (int g = 0; g < 3; ++g) {
        const double gx = 10.4 + dx + pump + g * 1.0;
        B::line(cr, gx, y - 0.8, gx, y + 0.8, B::hex(0x000000, 0.35), 0.3);
    }
    arm(cr, 0.2, 5.6, 1.8 + dx * 0.4, 8.4, 4.4 + dx, y + 0.8);
    B::dome(cr, 11.3 + dx + pump, y - 0.5, 1.3, 1.2, 0, survivor::SKIN, LW, 1.6, 0.8);
    // A spent shell flipping out to the right while the pump comes back.
    if (frame >= 5 && frame <= 8) {
        // t runs over 0, 1/3, 2/3 and 1 on frames 5 to 8, and the 3 has to match that frame range.
        // The shell goes from (5.5, 8.0) to (4.0, 14.5) while turning from 0.8 to 3.2 radians. It
        // has left the gun, so neither dx nor pump is added.
        const double t = (frame - 5) / 3.0;
        const double sx = 5.5 - 1.5 * t, sy = y + 2.0 + 6.5 * t;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, 0.8 + 2.4 * t);
        bar(cr, -0.9, 0.5, 0, 0.9, B::hex(0xb02a20));
        bar(cr, 0.4, 0.9, 0, 0.9, B::hex(0xd8a84a));
        cairo_restore(cr);
    }
    flashFor(cr, frame, 16.0, y, dx, 2.8);
}

// ---------------------------------------------------------------- head

void headBottom(cairo_t* cr) {
    // The ears are drawn first; the head's dome then covers their inner part and leaves only the
    // tips showing.
    for (int side = -1; side <= 1; side += 2) {
        B::dome(cr, 0.1, side * 3.4, 1.0, 0.75, 0, B::shade(survivor::SKIN, 0.9), LW);
    }
    B::dome(cr, 0.4, 0, 3.6, 3.3, 0, survivor::SKIN, LW);
    B::dome(cr, 3.8, 0, 0.7, 0.55, 0, B::shade(survivor::SKIN, 0.9), LW * 0.7);  // nose
    // Short hair at the back and sides, under the headband.
    cairo_save(cr);
    B::ellipse(cr, 0.4, 0, 3.6, 3.3);
    // The hair's dome is wider than the head and set further back, so it is clipped to the head's
    // ellipse to keep the silhouette. It ends at x = 2.3, which leaves the face bare in front. The
    // restore below lifts the clip.
    cairo_clip(cr);
    B::dome(cr, -1.1, 0, 3.4, 3.6, 0, survivor::HAIR, 0);
    cairo_restore(cr);
}

void headTop(cairo_t* cr) {
    // The red headband knotted at the back of the head, its two ends trailing behind.
    B::limb(cr, -2.9, 0.3, -5.4, 1.9, 1.0, survivor::HEADBAND_TAIL_UNDER, LW);
    B::limb(cr, -2.9, -0.1, -5.6, -0.9, 1.1, survivor::HEADBAND_TAIL, LW);
    // The band round the head's rim, over the forehead and round the back, with dark hair on the crown
    // inside it, parted from a whorl at the back.
    B::dome(cr, -0.3, 0, 3.3, 3.1, 0, survivor::HEADBAND, LW, 1.2, 0.85);
    // The hair is smaller than the red dome under it, and the rim left over is the headband: about
    // 0.9 units wide at the forehead, 0.8 at the sides and 0.7 at the back.
    B::dome(cr, -0.4, 0, 2.5, 2.3, 0, survivor::HAIR, LW * 0.6, 1.25, 0.7);
    for (int k = 0; k < 6; ++k) {
        // The 30 degree offset spreads the six strands at 30, 90, 150 degrees and so on, so none
        // runs straight along the facing axis.
        const double ang = k * B::PI / 3 + B::PI / 6;
        B::line(cr, -0.9, 0, -0.9 + std::cos(ang) * 1.8, std::sin(ang) * 1.7, B::hex(0x000000, 0.35), 0.3);
    }
    // The knot goes on last, hiding the place where the two tails meet the band.
    B::dome(cr, -3.3, 0.1, 0.8, 0.7, 0, survivor::HEADBAND_TAIL, LW * 0.8);
}

// ---------------------------------------------------------------- range ring and reload dial

void rangeRing(cairo_t* cr) {
    // 256 x 256 units with a rim of radius 128; white with alpha so the red in-range tint shows.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 128);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.02);
    cairo_pattern_add_color_stop_rgba(p, 0.2, 1, 1, 1, 0.04);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(p, 0.97, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    // The disc stops at 127.5 and the rim's stroke covers 125.5 to 127.5, so both fit inside the
    // image's half size of 128 and are not cut at its edges.
    cairo_arc(cr, 0, 0, 127.5, 0, B::TAU);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, 0, 0, 126.5, 0, B::TAU);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Tick marks round the rim, longer every 45 degrees.
    for (int i = 0; i < 72; ++i) {
        const double ang = i * B::TAU / 72;
        // 72 ticks are 5 degrees apart, so every ninth falls on a multiple of 45 degrees. All end
        // at 124.5, where even the thicker ticks' round caps (0.7 more) stay just inside the rim's
        // stroke.
        const bool major = i % 9 == 0;
        const double r0 = major ? 116.0 : 121.5;
        cairo_move_to(cr, std::cos(ang) * r0, std::sin(ang) * r0);
        cairo_line_to(cr, std::cos(ang) * 124.5, std::sin(ang) * 124.5);
        cairo_set_source_rgba(cr, 1, 1, 1, major ? 0.5 : 0.28);
        cairo_set_line_width(cr, major ? 1.4 : 0.8);
        cairo_stroke(cr);
    }
    // A chevron on the rim ahead of the survivor.
    cairo_move_to(cr, 108, -6);
    cairo_line_to(cr, 115, 0);
    cairo_line_to(cr, 108, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// Draws the arrow twice, first larger in the outline colour and then in its fill, so the dark
// border is what sticks out of the first pass. The angles have to increase from a0 to a1, because
// the head is pointed along the direction of growing angle.
void arrowArc(cairo_t* cr, double r, double a0, double a1, double width, Paint fill) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, a0, a1);
        B::set(cr, pass == 0 ? B::outline() : fill);
        // Flat ends keep the shaft from bulging past a0 and from showing round the base of the
        // head. The round cap that the brush sets up for every drawing is put back at the end.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, pass == 0 ? width + 1.4 : width);
        cairo_stroke(cr);
        // Arrow head at the end of the arc, pointing along it.
        const double hx = std::cos(a1) * r, hy = std::sin(a1) * r;
        const double tx = -std::sin(a1), ty = std::cos(a1);
        const double nx = std::cos(a1), ny = std::sin(a1);
        // For a width of 2.2 the fill's head is 2.75 units to each side and 3.74 long; the
        // outline's is 3.45 and 4.64, with its base also moved 0.5 back so that the border shows
        // behind the barbs.
        const double hw = width * 1.25 + (pass == 0 ? 0.7 : 0);
        const double hl = width * 1.7 + (pass == 0 ? 0.9 : 0);
        cairo_move_to(cr, hx + nx * hw - tx * (pass == 0 ? 0.5 : 0),
                      hy + ny * hw - ty * (pass == 0 ? 0.5 : 0));
        cairo_line_to(cr, hx + tx * hl, hy + ty * hl);
        cairo_line_to(cr, hx - nx * hw - tx * (pass == 0 ? 0.5 : 0),
                      hy - ny * hw - ty * (pass == 0 ? 0.5 : 0));
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void reloadDial(cairo_t* cr) {
    // 32 x 32 units, shown at twice that size: two chasing arrows round a ring of rounds.
    cairo_arc(cr, 0, 0, 15, 0, B::TAU);
    B::set(cr, B::hex(0x120d0b, 0.35));
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        const double ang = i * B::TAU / 12;
        cairo_save(cr);
        cairo_translate(cr, std::cos(ang) * 8.0, std::sin(ang) * 8.0);
        // Turning each round by its own angle points its long axis outwards from the dial's
        // centre.
        cairo_rotate(cr, ang);
        B::ellipse(cr, 0, 0, 1.3, 0.75);
        B::set(cr, B::hex(0xd8a84a, 0.9));
        cairo_fill_preserve(cr);
        B::set(cr, B::hex(0x120d0b, 0.8));
        cairo_set_line_width(cr, 0.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The two arcs are the same 0.8 PI sweep half a turn apart, leaving gaps of 0.2 PI for the
    // heads. The outlined heads reach 12.2 + 3.45 = 15.65 units, just inside the image's half size
    // of 16.
    arrowArc(cr, 12.2, -B::PI * 0.92, -B::PI * 0.12, 2.2, B::hex(0xffc63d));
    arrowArc(cr, 12.2, B::PI * 0.08, B::PI * 0.88, 2.2, B::hex(0xffc63d));
}

// ---------------------------------------------------------------- pickups

// A round badge whose dark face flushes visibly under the red warning tint.
void badge(cairo_t* cr, Paint rim) {
    // The icon's canvas reaches 12 units from the centre. The shadow, offset by up to 0.5 with a
    // radius of 11.2, ends at 11.7 and so still fits.
    B::shadow(cr, 0.4, 0.5, 11.2, 11.2, 0.45);
    cairo_arc(cr, 0, 0, 10.8, 0, B::TAU);
    B::shadePath(cr, 0, 0, 10.8, 10.8, rim, LW * 1.4, 1.4, 0.6);
    cairo_arc(cr, 0, 0, 8.9, 0, B::TAU);
    // The gradient's bright centre is moved to (-2, -3), so the face looks lit from the upper
    // left, the same side as the glint on the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(-2, -3, 0, 0, 0, 9);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.32, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.12, 0.14);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    B::set(cr, B::outline());
    cairo_set_line_width(cr, LW);
    cairo_stroke(cr);
    // Glint on the rim.
    cairo_arc(cr, 0, 0, 9.9, B::PI * 1.1, B::PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Fills and outlines the path the caller has just built, and leaves none behind. The stroke comes
// second because half of its width lies inside the shape and the fill would cover it.
void outlinedFill(cairo_t* cr, Paint fill, double lw = LW) {
    B::set(cr, fill);
    cairo_fill_preserve(cr);
    B::set(cr, B::outline());
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void coinStack(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        // Coins are painted from the bottom one (y = 3.0) to the top one (y = -1.4), each covering
        // part of the last. The darker ellipse one unit lower is the coin's edge, and the small
        // sideways shifts make the stack uneven.
        const double y = 3.0 - i * 2.2, x = (i == 1) ? -0.6 : 0.4;
        B::ellipse(cr, x, y + 1.0, 5.2, 2.6);
        outlinedFill(cr, B::hex(0xa8741a));
        B::ellipse(cr, x, y, 5.2, 2.6);
        outlinedFill(cr, B::hex(0xf0b83a));
        B::ellipse(cr, x, y, 3.4, 1.6);
        B::set(cr, B::hex(0xc98a22));
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    }
    B::glow(cr, -1.6, -1.8, 1.6, B::hex(0xffffff, 0.8));
}

// Only builds the path; the caller fills and strokes it. The tip lies 0.55 * s below cy and the
// notch 0.35 * s above, so with cy = 0.6 and s = 11.5 they are at y = 6.925 and -3.425.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.55);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.05, cx - s * 0.55, cy - s * 0.75, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.55, cy - s * 0.75, cx + s * 0.95, cy - s * 0.05, cx, cy + s * 0.55);
    cairo_close_path(cr);
}

void heart(cairo_t* cr) {
    heartPath(cr, 0, 0.6, 11.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -5, 0, 7);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.35, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.06, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    B::set(cr, B::outline());
    cairo_set_line_width(cr, LW * 1.4);
    cairo_stroke(cr);
    // A white cross on the heart.
    cairo_rectangle(cr, -0.8, -2.2, 1.6, 4.6);
    cairo_rectangle(cr, -2.3, -0.7, 4.6, 1.6);
    B::set(cr, B::hex(0xfff4ea));
    cairo_fill(cr);
    B::glow(cr, -2.6, -2.6, 1.5, B::hex(0xffffff, 0.7));
}

// Side views of the three guns for their pickups, muzzle to the right.
void pistolIcon(cairo_t* cr) {
    // The slide, frame and grip form one closed silhouette, so the outline runs round the whole
    // gun without inner seams. The trigger guard is an open curve stroked separately, hanging from
    // the frame's lower edge at y = -0.6.
    cairo_move_to(cr, -5.5, -3.2);
    cairo_line_to(cr, 6.0, -3.2);
    cairo_line_to(cr, 6.0, -0.6);
    cairo_line_to(cr, -0.6, -0.6);
    cairo_line_to(cr, -1.4, 1.2);
    cairo_line_to(cr, -2.6, 4.8);
    cairo_line_to(cr, -5.6, 4.8);
    cairo_line_to(cr, -4.2, 0.2);
    cairo_line_to(cr, -5.5, -0.6);
    cairo_close_path(cr);
    outlinedFill(cr, B::hex(0xaab6c0), LW * 1.2);
    cairo_move_to(cr, -1.2, -0.6);
    cairo_curve_to(cr, -1.2, 1.8, 1.2, 1.8, 1.2, -0.6);
    B::set(cr, B::outline());
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    B::line(cr, -4.8, -2.4, 5.3, -2.4, B::hex(0xffffff, 0.6), 0.5);
    for (int i = 0; i < 3; ++i) {
        B::line(cr, -3.8 + i * 0.9, -2.9, -3.8 + i * 0.9, -1.2, B::hex(0x000000, 0.4), 0.3);
    }
}

void rifleIcon(cairo_t* cr) {
    // The outline runs along the top to the muzzle at x = 8.8, then back underneath, dipping down
    // for the magazine and again for the grip before it closes at the stock.
    cairo_move_to(cr, -8.6, -1.4);
    cairo_line_to(cr, -4.0, -2.2);
    cairo_line_to(cr, 4.0, -2.2);
    cairo_line_to(cr, 4.0, -1.4);
    cairo_line_to(cr, 8.8, -1.4);
    cairo_line_to(cr, 8.8, -0.5);
    cairo_line_to(cr, 4.0, -0.5);
    cairo_line_to(cr, 4.0, 0.2);
    cairo_line_to(cr, 0.6, 0.2);
    cairo_line_to(cr, 1.4, 4.2);
    cairo_line_to(cr, -0.6, 4.4);
    cairo_line_to(cr, -1.4, 0.2);
    cairo_line_to(cr, -2.8, 0.2);
    cairo_line_to(cr, -3.6, 2.4);
    cairo_line_to(cr, -4.8, 2.4);
    cairo_line_to(cr, -4.6, 0.4);
    cairo_line_to(cr, -8.6, 2.2);
    cairo_close_path(cr);
    outlinedFill(cr, B::hex(0x9aa6ae), LW * 1.2);
    cairo_rectangle(cr, -2.4, -3.6, 3.0, 1.2);
    outlinedFill(cr, B::hex(0x505a62), LW);
    B::line(cr, -3.8, -1.6, 3.6, -1.6, B::hex(0xffffff, 0.6), 0.4);
}

void shotgunIcon(cairo_t* cr) {
    // Unlike the other two guns this one is built from separate outlined pieces, each with its own
    // colour. The order matters: the receiver covers the front end of the stock, and the pump
    // covers the barrel and the tube below it.
    cairo_move_to(cr, -8.8, -0.2);
    cairo_line_to(cr, -3.8, -1.6);
    cairo_line_to(cr, -3.8, 0.9);
    cairo_line_to(cr, -8.4, 2.8);
    cairo_close_path(cr);
    outlinedFill(cr, B::hex(0xb0703a), LW * 1.2);
    cairo_rectangle(cr, -4.0, -1.8, 4.6, 2.6);
    outlinedFill(cr, B::hex(0x9aa6ae), LW * 1.2);
    cairo_rectangle(cr, 0.4, -1.6, 8.6, 1.2);
    outlinedFill(cr, B::hex(0x9aa6ae), LW * 1.2);
    cairo_rectangle(cr, 0.4, -0.4, 7.6, 1.0);
    outlinedFill(cr, B::hex(0x7a8690), LW);
    cairo_rectangle(cr, 2.0, -0.7, 3.6, 1.9);
    outlinedFill(cr, B::hex(0xc47e44), LW);
    B::line(cr, -1.6, 0.8, -2.2, 2.6, B::outline(), 0.8);
}

void nukeIcon(cairo_t* cr) {
    cairo_arc(cr, 0, 0, 7.2, 0, B::TAU);
    outlinedFill(cr, B::hex(0xf0c020), LW * 1.2);
    for (int i = 0; i < 3; ++i) {
        // The blades are centred on -90, 30 and 150 degrees, the first pointing up as y grows
        // downwards. Each is one radian wide.
        const double a = -B::PI / 2 + i * B::TAU / 3;
        cairo_move_to(cr, std::cos(a - 0.5) * 1.9, std::sin(a - 0.5) * 1.9);
        cairo_arc(cr, 0, 0, 6.2, a - 0.5, a + 0.5);
        // The inner edge has to be drawn backwards to close the blade. A plain cairo_arc would
        // raise the end angle by a full turn and sweep the long way round.
        cairo_arc_negative(cr, 0, 0, 1.9, a + 0.5, a - 0.5);
        cairo_close_path(cr);
        B::set(cr, B::hex(0x1b1712));
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 0, 1.2, 0, B::TAU);
    B::set(cr, B::hex(0x1b1712));
    cairo_fill(cr);
}

// x is a reference point inside the arrow, not its centre: the shape spans x - 5.0 to x + 2.6. The
// two of the speed icon, at 1.2 and 6.0, therefore cover -3.8..3.8 and 1.0..8.6, and the later,
// lighter one overlaps the first.
void chevron(cairo_t* cr, double x, Paint c) {
    cairo_move_to(cr, x - 2.6, -5.2);
    cairo_line_to(cr, x + 2.6, 0);
    cairo_line_to(cr, x - 2.6, 5.2);
    cairo_line_to(cr, x - 5.0, 5.2);
    cairo_line_to(cr, x + 0.2, 0);
    cairo_line_to(cr, x - 5.0, -5.2);
    cairo_close_path(cr);
    outlinedFill(cr, c, LW * 1.2);
}

void speedIcon(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        B::line(cr, -7.6, -2.8 + i * 2.8, -5.0 + (i == 1 ? -1 : 0), -2.8 + i * 2.8, B::hex(0x9fe6f2, 0.8),
                0.7);
    }
    chevron(cr, 1.2, B::hex(0x2aa8c8));
    chevron(cr, 6.0, B::hex(0x5ad6ee));
}

void turboIcon(cairo_t* cr) {
    // Two rounds behind a lightning bolt: double fire rate.
    for (int i = -1; i <= 1; i += 2) {
        cairo_save(cr);
        cairo_translate(cr, i * 3.6, 1.2);
        cairo_move_to(cr, -1.1, 4.4);
        cairo_line_to(cr, -1.1, -1.6);
        cairo_curve_to(cr, -1.1, -4.0, 1.1, -4.0, 1.1, -1.6);
        cairo_line_to(cr, 1.1, 4.4);
        cairo_close_path(cr);
        outlinedFill(cr, B::hex(0xd8a84a), LW);
        cairo_restore(cr);
    }
    cairo_move_to(cr, 1.6, -7.0);
    cairo_line_to(cr, -3.4, 0.8);
    cairo_line_to(cr, -0.2, 0.8);
    cairo_line_to(cr, -1.8, 7.0);
    cairo_line_to(cr, 3.6, -1.2);
    cairo_line_to(cr, 0.4, -1.2);
    cairo_close_path(cr);
    outlinedFill(cr, B::hex(0xff8a2a), LW * 1.2);
    B::glow(cr, 0, 0, 3.0, B::hex(0xfff0a0, 0.5));
}

template <class Draw>
Image pickup(const std::string& name, Paint rim, Draw&& icon) {
    // The badge is painted first and the icon over it, in 24 x 24 units. The icon has to stay
    // within the dark face's radius of 8.9 to leave the rim clear. Capturing by reference works
    // because the brush runs the lambda before it returns.
    return B::square(name, 48, [&](cairo_t* cr) {
        badge(cr, rim);
        icon(cr);
    });
}

}  // namespace

AtlasArt drawAtlasPlayer() {
    AtlasArt art{"AtlasPlayer", {}};
    // 21 feet, 3 * 11 torsos, 4 single images and 8 pickups make 66. It only avoids reallocation,
    // so a different number of images would still work.
    art.images.reserve(66);

    // The values are matched by position, so their order has to follow FeetStyle.
    const FeetStyle feet{-0.6, 3.0, 4.8, 2.4,   1.45,  2.6, survivor::JEANS, survivor::BOOTS, 0.0,
                         0.08, 8.0, 7.5, false, false, true};
    for (int i = 0; i < FEET_FRAMES; ++i) {
        art.images.push_back(B::square("FeetWalk" + std::to_string(i), 48, [&](cairo_t* cr) {
            // The phase goes from 0 to 20/21 and never reaches 1, which would repeat frame 0 and
            // make the looping walk pause.
            WalkingFeet::draw(cr, feet, double(i) / FEET_FRAMES);
        }));
    }
    // The torso canvases reach 28 units from the centre, to leave room for the muzzle at about 24
    // and its flash. The tightest case is the rifle's frame 1, where the glow ends at 23.1 + 1.08
    // + 3.42 = 27.6.
    for (int i = 0; i < SHOT_FRAMES; ++i) {
        art.images.push_back(B::square("TorsoPistolAttack" + std::to_string(i), 112,
                                       [&](cairo_t* cr) { pistolTorso(cr, i); }));
    }
    for (int i = 0; i < SHOT_FRAMES; ++i) {
        art.images.push_back(
            B::square("TorsoRifleAttack" + std::to_string(i), 112, [&](cairo_t* cr) { rifleTorso(cr, i); }));
    }
    for (int i = 0; i < SHOT_FRAMES; ++i) {
        art.images.push_back(B::square("TorsoShotgunAttack" + std::to_string(i), 112,
                                       [&](cairo_t* cr) { shotgunTorso(cr, i); }));
    }
    art.images.push_back(B::square("HeadBottom", 24, [](cairo_t* cr) { headBottom(cr); }));
    art.images.push_back(B::square("HeadTop", 24, [](cairo_t* cr) { headTop(cr); }));
    art.images.push_back(B::square("PlayerRadius", 512, [](cairo_t* cr) { rangeRing(cr); }));
    art.images.push_back(B::square("PlayerRadiusReload", 64, [](cairo_t* cr) { reloadDial(cr); }));

    art.images.push_back(pickup("PickupXP2x", B::hex(0x8a6a22), coinStack));
    art.images.push_back(pickup("PickupHealth", B::hex(0x7a2a36), heart));
    art.images.push_back(pickup("PickupPistol", B::hex(0x4e6272), pistolIcon));
    art.images.push_back(pickup("PickupRifle", B::hex(0x4e6272), rifleIcon));
    art.images.push_back(pickup("PickupShotgun", B::hex(0x4e6272), shotgunIcon));
    art.images.push_back(pickup("PickupNuke", B::hex(0x6a6a1e), nukeIcon));
    art.images.push_back(pickup("PickupSpeed", B::hex(0x1e6a7a), speedIcon));
    art.images.push_back(pickup("PickupTurbo", B::hex(0x7a4a1e), turboIcon));
    return art;
}

}  // namespace assetbake
