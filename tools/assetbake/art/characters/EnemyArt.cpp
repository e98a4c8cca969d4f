// The enemy atlas: three walking families (common, heavy and bloated) with their armoured forms,
// the spawner pod and the health bar. Every body part faces +x and is centred on its own image.
#include <algorithm>
#include <cmath>
#include <string>

#include "BakeTypes.h"
#include "art/characters/CharacterBrush.h"
#include "art/characters/WalkingFeet.h"

namespace assetbake {
namespace {

using chars::CharacterBrush;
using chars::Paint;
using chars::Seeded;
using B = CharacterBrush;
using chars::FeetStyle;
using chars::WalkingFeet;

// Frames per animation cycle. The phase of frame i is i / frames, so the last frame stops one step
// short of the first and the loop shows no doubled frame.
constexpr int FEET_FRAMES = 16;
constexpr int TORSO_FRAMES = 31;
constexpr int SPAWN_FRAMES = 21;

// Square image sizes at 2 pixels per unit: 64 pixels leave 16 units on each side of the centre, 96
// leave 24 and 80 leave 20. A pose that reaches further is cut off at the image edge.
constexpr int ZOMBIE_PX = 64;
constexpr int BIG_PX = 96;
constexpr int SPORE_PX = 80;

constexpr double LW = 0.55;  // outline width in units

Paint steel() {
    return B::hex(0x66778a);
}
Paint iron() {
    return B::hex(0x5e6168);
}

// ---------------------------------------------------------------- feet

FeetStyle zombieFeet() {
    // The values are matched to the style by position, so their order must follow the declaration
    // of FeetStyle. The same holds for the two styles below.
    return {-0.8, 3.1, 4.3, 2.5,   1.55,  2.7,  B::hex(0x4d4a3c), B::hex(0x3a332d), 0.35,
            0.18, 8.5, 8.0, false, false, false};
}
FeetStyle bruteFeet() {
    return {-1.2, 5.2,  5.6,  3.7,  2.4,   4.0,  B::hex(0x3c3536), B::hex(0x8a7482), 0.0,
            0.22, 13.0, 12.5, true, false, false};
}
FeetStyle marthaFeet() {
    return {-1.5, 5.4,  3.4,  3.0,   2.2,   4.4,  B::hex(0x98a343), B::hex(0xb2668a), 0.0,
            0.4,  13.5, 13.0, false, false, false};
}

// A light metal spike or stud: the triangle (ax, ay), (tx, ty), (bx, by), filled and outlined.
void spike(cairo_t* cr, double ax, double ay, double tx, double ty, double bx, double by, Paint metal) {
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, bx, by);
    cairo_close_path(cr);
    B::set(cr, metal);
    cairo_fill_preserve(cr);
    B::set(cr, B::outline());
    // The outline is a little thinner than on the bodies, so that it doesn't swallow so small a
    // shape.
    cairo_set_line_width(cr, LW * 0.8);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- hands

// A grasping hand at (x, y) with three claws reaching forward; curl 1 closes them.
void claw(cairo_t* cr, double x, double y, double size, double curl, Paint skin, double side) {
    // The three fingers are drawn before the palm, whose dome then hides their roots.
    for (int f = -1; f <= 1; ++f) {
        // Curling narrows the fan and shortens the reach. At size 1.25 the outer fingers sit 0.69
        // off the middle when open and 0.38 when closed, while the length drops from 1.69 to 1.0.
        // The side term moves all three fingers the same way.
        const double spread = f * 0.55 * size * (1 - 0.45 * curl) + side * 0.15 * size;
        const double len = size * (1.35 - 0.55 * curl);
        const double tx = x + len, ty = y + spread * 1.2;
        B::limb(cr, x + size * 0.4, y + spread * 0.6, tx, ty, size * 0.42, skin, LW * 0.7);
        cairo_arc(cr, tx + 0.1, ty, size * 0.16, 0, B::TAU);
        B::set(cr, B::hex(0x2a2118));
        cairo_fill(cr);
    }
    B::dome(cr, x, y, size, size * 0.85, 0, skin, LW);
}

void fist(cairo_t* cr, double x, double y, double r, Paint skin, bool gauntlet) {
    // The gauntlet replaces the skin colour for the whole hand, knuckles included; its rivets are
    // added last so that they lie on top.
    const Paint c = gauntlet ? iron() : skin;
    B::dome(cr, x, y, r, r * 0.92, 0, c, LW);
    for (int k = -1; k <= 1; ++k) {
        B::dome(cr, x + r * 0.72, y + k * r * 0.48, r * 0.3, r * 0.26, 0, B::shade(c, 1.1), LW * 0.6);
    }
    if (gauntlet) {
        for (int k = -1; k <= 1; ++k) {
            B::rivet(cr, x + r * 0.75, y + k * r * 0.48, r * 0.1);
        }
        B::rivet(cr, x - r * 0.3, y, r * 0.14);
    }
}

// Dark stains and rips sprinkled over a garment clipped to the current path.
void grime(cairo_t* cr, std::uint32_t seed, double cx, double cy, double rx, double ry, int count) {
    // The generator is restarted from the seed on each call, so a garment carries the same marks
    // in every frame instead of flickering. The caller sets the clip; without one, marks near the
    // rim would spill past the garment.
    Seeded rng(seed);
    for (int i = 0; i < count; ++i) {
        const double ang = rng.range(0, B::TAU);
        // The square root spreads the marks evenly over the area; a plain uniform distance would
        // crowd them at the centre.
        const double d = std::sqrt(rng.unit());
        const double x = cx + std::cos(ang) * rx * d, y = cy + std::sin(ang) * ry * d;
        const double r = rng.range(0.6, 1.6);
        // Every third mark, starting with the first, is blood: a count of 9 gives three of these
        // and six dark rips. The rip branch draws one more random number, so changing this pattern
        // also moves the marks that follow.
        if (i % 3 == 0) {
            B::glow(cr, x, y, r * 1.6, B::hex(0x5a0a0a, 0.7));  // old blood
        } else {
            B::ellipse(cr, x, y, r, r * 0.6, rng.range(0, B::PI));
            B::set(cr, B::hex(0x000000, 0.22));
            cairo_fill(cr);
        }
    }
}

// ---------------------------------------------------------------- common zombie

void zombieTorso(cairo_t* cr, double q, bool armour) {
    // The pose depends only on the phase q, through sines with whole cycles and a bump that wraps,
    // so the last frame leads back into the first.
    const double a = B::TAU * q;
    // The lunge is active from q = 0.53 to 0.83 and peaks at 0.68. It shifts the torso forward,
    // stretches both arms, brings the hands together and closes the claws.
    const double grab = B::bump(q, 0.68, 0.15);
    const double sway = 0.085 * std::sin(a) - 0.05 * grab;
    const Paint skin = B::hex(0x7e9a68);
    const Paint shirt = armour ? B::hex(0x343a44) : B::hex(0x7a6650);
    cairo_save(cr);
    cairo_translate(cr, -0.4 + 0.7 * grab, 0);
    cairo_rotate(cr, sway);
    for (int side = -1; side <= 1; side += 2) {
        // The arms swing half a cycle apart: one side uses sin(a), the other its negative.
        const double swing = std::sin(a + (side > 0 ? B::PI : 0));
        const double sx = 0.2, sy = side * 5.5;
        // At the peak of the lunge, q = 0.68, the swing is about -0.9 on one side and +0.9 on the
        // other, so the hands reach to about 8.9 and 12.5.
        const double hx = 8.3 + 2.0 * swing + 2.4 * grab;
        const double hy = side * (4.4 + 0.45 * std::cos(2 * a) - 1.5 * grab);
        // The elbow lies 42% of the way from shoulder to hand and is pushed 0.4 outwards, so the
        // arm bends slightly instead of forming a straight bar.
        const double ex = sx + (hx - sx) * 0.42, ey = sy + (hy - sy) * 0.42 + side * 0.4;
        // Each arm is layered from below: forearm, guard, sleeve, hand. The sleeve covers the
        // elbow joint, and the back drawn after both arms covers the shoulder ends.
        B::limb(cr, ex, ey, hx - 0.8, hy, 2.2, skin, LW);
        if (armour) {
            const double bx = ex + (hx - ex) * 0.2, by = ey + (hy - ey) * 0.2;
            // The guard runs from 20% to 65% of the forearm. It is wider than the arm, 2.75
            // against 2.2, so it shows on both sides. The rivet sits near its middle.
            B::limb(cr, bx, by, bx + (hx - ex) * 0.45, by + (hy - ey) * 0.45, 2.75, steel(), LW);
            B::rivet(cr, bx + (hx - ex) * 0.22, by + (hy - ey) * 0.22, 0.32);
        }
        B::limb(cr, sx, sy, ex, ey, 2.9, B::shade(shirt, 1.05), LW);
        // The claw closes with the lunge. The negated side leans the fingers towards the centre
        // line on both hands.
        claw(cr, hx, hy, 1.25, grab, skin, -side * 0.4);
    }
    // Shoulders and back.
    B::dome(cr, -0.6, 0, 4.3, 6.9, 0, shirt, LW);
    // A Cairo clip can only be narrowed until the state is restored, so it gets its own save. It
    // repeats the ellipse of the back, because the dome has already consumed its path.
    cairo_save(cr);
    B::ellipse(cr, -0.6, 0, 4.3, 6.9);
    cairo_clip(cr);
    if (armour) {
        // A riot vest: a back plate with rivets and webbing.
        cairo_rectangle(cr, -4.4, -5.6, 3.2, 11.2);
        // The gradient is centred on the plate: the rectangle starts at x = -4.4 and is 3.2 wide,
        // so its middle is -2.8.
        B::shadePath(cr, -2.8, 0, 2.6, 6, B::shade(steel(), 0.9), LW * 0.8);
        for (int k = -1; k <= 1; k += 2) {
            B::rivet(cr, -3.6, k * 4.3, 0.35);
            B::rivet(cr, -1.7, k * 4.3, 0.35);
        }
        B::line(cr, -1.2, -6.4, -1.2, 6.4, B::hex(0x1d1f22), 0.9);
    } else {
        grime(cr, 0x51a7u, -0.6, 0, 4.0, 6.4, 9);
        // Torn collar.
        cairo_move_to(cr, 2.9, -3.5);
        cairo_curve_to(cr, 4.3, -1.2, 4.3, 1.2, 2.9, 3.5);
        B::set(cr, B::shade(shirt, 0.6));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        B::line(cr, -3.6, 1.5, -1.8, 3.4, B::hex(0x000000, 0.35), 0.45);
        B::line(cr, -3.0, -4.2, -1.5, -2.9, B::hex(0x000000, 0.35), 0.45);
    }
    cairo_restore(cr);
    if (armour) {
        // The shoulder plates come after the clip is lifted, because they reach past the outline
        // of the back. They still turn with the torso, as the outer state is in force.
        for (int side = -1; side <= 1; side += 2) {
            B::dome(cr, -0.3, side * 5.7, 2.7, 2.3, 0, steel(), LW);
            B::line(cr, -1.9, side * 4.6, 1.3, side * 4.6, B::alpha(B::shade(steel(), 1.5), 0.7), 0.4);
            B::rivet(cr, -0.3, side * 6.2, 0.38);
        }
    }
    cairo_restore(cr);
}

// The lower head layer: ears, brow and jaw go down first, and the skull dome covers their inner
// parts so that only the edges stick out. The armoured form adds just the strap, as its helmet is
// a separate top image.
void zombieHeadBottom(cairo_t* cr, bool armour) {
    const Paint skin = B::hex(0x7e9a68);
    for (int side = -1; side <= 1; side += 2) {
        B::dome(cr, -0.2, side * 3.5, 1.2, 0.85, 0, B::shade(skin, 0.9), LW);
    }
    B::dome(cr, 2.6, 0, 1.6, 2.2, 0, skin, LW);  // brow and jaw pushed forward
    B::dome(cr, 0.2, 0, 3.9, 3.5, 0, skin, LW);
    B::dome(cr, 3.9, 0, 0.75, 0.6, 0, B::shade(skin, 0.85), LW * 0.7);  // nose
    if (armour) {
        // Chin strap running under the jaw.
        cairo_move_to(cr, 0.6, -3.4);
        cairo_curve_to(cr, 4.4, -2.4, 4.4, 2.4, 0.6, 3.4);
        B::set(cr, B::hex(0x1e1c1b));
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
}

// The upper head layer, kept to its own image. Hair and wound are clipped to the scalp, since
// tufts placed up to 2.8 from its centre would otherwise hang over the edge.
void zombieHeadTop(cairo_t* cr) {
    const Paint skin = B::shade(B::hex(0x7e9a68), 1.08);
    B::dome(cr, -0.3, 0, 3.1, 2.8, 0, skin, LW);
    cairo_save(cr);
    B::ellipse(cr, -0.3, 0, 3.1, 2.8);
    cairo_clip(cr);
    // Patchy hair at the back of the skull.
    Seeded rng(0x7a11u);
    for (int i = 0; i < 9; ++i) {
        // Since +x is the front, angles from 0.55 to 1.45 half turns (99 to 261 degrees) keep the
        // tufts at the back. Each tuft is turned by the same angle, so its long axis points
        // outwards.
        const double ang = rng.range(B::PI * 0.55, B::PI * 1.45);
        const double d = rng.range(1.2, 2.8);
        B::ellipse(cr, -0.3 + std::cos(ang) * d, std::sin(ang) * d, 0.7, 0.45, ang);
        B::set(cr, B::hex(0x2c2a22, 0.85));
        cairo_fill(cr);
    }
    // An open gash with the brain showing.
    B::ellipse(cr, 0.6, -1.0, 1.4, 0.8, 0.5);
    B::set(cr, B::hex(0x6a0c0c));
    cairo_fill(cr);
    B::dome(cr, 0.6, -1.0, 0.95, 0.5, 0.5, B::hex(0xd98a98), 0.25);
    cairo_restore(cr);
}

void armourHelmetTop(cairo_t* cr) {
    // The light and dark factors are further apart than the defaults of 1.3 and 0.62, which makes
    // the metal look harder than skin or cloth.
    B::dome(cr, 0.1, 0, 3.9, 3.7, 0, steel(), LW, 1.45, 0.55);
    // The brim reaching over the face.
    cairo_move_to(cr, 2.6, -3.0);
    // Two curves between the same end points form a crescent. Halfway along, the outer one reaches
    // x = 4.4 and the inner one 3.35, while the helmet's dome ends at 4.0, so the brim sticks out
    // by 0.4.
    cairo_curve_to(cr, 5.0, -1.6, 5.0, 1.6, 2.6, 3.0);
    cairo_curve_to(cr, 3.6, 1.2, 3.6, -1.2, 2.6, -3.0);
    B::set(cr, B::hex(0x20262d));
    cairo_fill_preserve(cr);
    B::set(cr, B::outline());
    cairo_set_line_width(cr, LW);
    cairo_stroke(cr);
    // Ridge along the crown and rivets along the rim.
    B::line(cr, -3.3, 0, 2.8, 0, B::shade(steel(), 0.6), 0.9);
    B::line(cr, -3.2, -0.25, 2.7, -0.25, B::alpha(B::hex(0xffffff), 0.45), 0.35);
    for (int k = -1; k <= 1; k += 2) {
        B::rivet(cr, -1.8, k * 2.8, 0.33);
        B::rivet(cr, 0.9, k * 3.1, 0.33);
    }
    // A dent and a scratch.
    B::line(cr, -1.9, 1.2, -0.6, 1.9, B::hex(0x2a3036, 0.7), 0.3);
    B::glow(cr, -0.6, -1.8, 1.1, B::hex(0xffffff, 0.28));
}

// ---------------------------------------------------------------- heavy (brute)

Paint bruteSkin() {
    return B::hex(0x8a7482);
}

void bruteTorso(cairo_t* cr, double q, bool armour) {
    const double a = B::TAU * q;
    // The body slams twice per cycle, once for each arm. The windows 0.13 to 0.37 and 0.63 to 0.87
    // don't overlap, so the sum stays within 0 to 1.
    const double smash = B::bump(q, 0.25, 0.12) + B::bump(q, 0.75, 0.12);
    const double sway = 0.06 * std::sin(a);
    const Paint skin = bruteSkin();
    cairo_save(cr);
    cairo_translate(cr, -1.2 + 0.8 * smash, 0);
    cairo_rotate(cr, sway);
    for (int side = -1; side <= 1; side += 2) {
        const double swing = std::sin(a + (side > 0 ? B::PI : 0));
        const double sx = 0.5, sy = side * 8.6;
        // The slam peaks where the swing does: at q = 0.25 the leading fist reaches 11.4 + 3.2 +
        // 1.6 = 16.2 and the other 11.4 - 3.2 + 1.6 = 9.8.
        const double fx = 11.4 + 3.2 * swing + 1.6 * smash;
        const double fy = side * (8.6 - 1.2 * smash + 0.6 * std::cos(a));
        // The elbow stays 11.4 out, beyond the shoulder at 8.6, which gives the arms their bowed
        // stance; only its forward position follows the swing.
        const double ex = 5.6 + 0.8 * swing, ey = side * 11.4;
        B::limb(cr, ex, ey, fx, fy, 5.0, skin, LW);
        if (armour) {
            // The forearm plate spans 25% to 70% of the forearm, and its 5.6 width lets it show
            // around the 5.0 wide limb.
            B::limb(cr, ex + (fx - ex) * 0.25, ey + (fy - ey) * 0.25, ex + (fx - ex) * 0.7,
                    ey + (fy - ey) * 0.7, 5.6, iron(), LW);
            B::rivet(cr, ex + (fx - ex) * 0.48, ey + (fy - ey) * 0.48, 0.45);
        }
        B::limb(cr, sx, sy, ex, ey, 5.6, B::shade(skin, 0.95), LW);
        fist(cr, fx, fy, 2.9, skin, armour);
    }
    // Hunched, broad back.
    B::dome(cr, -1.4, 0, 6.6, 10.9, 0, skin, LW, 1.3, 0.55);
    // The plate or vest is cut to the shape of the back. This inner state must be restored before
    // the shoulders, which extend beyond that shape.
    cairo_save(cr);
    B::ellipse(cr, -1.4, 0, 6.6, 10.9);
    cairo_clip(cr);
    if (armour) {
        cairo_rectangle(cr, -8.0, -8.4, 6.6, 16.8);
        B::shadePath(cr, -4.6, 0, 4.5, 9, iron(), LW);
        for (int k = -2; k <= 2; ++k) {
            B::rivet(cr, -6.0, k * 3.3, 0.45);
            B::rivet(cr, -2.2, k * 3.3, 0.45);
        }
        B::line(cr, -4.1, -8.0, -4.1, 8.0, B::hex(0x2a2b2f), 0.6);
        B::glow(cr, -5.0, 3.2, 1.6, B::hex(0x8a4b22, 0.6));  // rust
        B::glow(cr, -3.2, -5.0, 1.2, B::hex(0x8a4b22, 0.5));
    } else {
        // Tattered leather vest over the back.
        cairo_move_to(cr, -8.5, -9.5);
        cairo_line_to(cr, -2.3, -9.5);
        // The nine points alternate between x = -2.5 for odd k and -1.1 for even k, giving a
        // ragged edge. In C++ a negative odd k leaves -1, which also counts as true, so the
        // pattern holds on both halves.
        for (int k = -4; k <= 4; ++k) {
            cairo_line_to(cr, k % 2 ? -2.5 : -1.1, k * 2.2);
        }
        cairo_line_to(cr, -2.3, 9.5);
        cairo_line_to(cr, -8.5, 9.5);
        cairo_close_path(cr);
        B::shadePath(cr, -5, 0, 4, 9, B::hex(0x3d2f2a), LW);
        B::line(cr, -5.0, -7.5, -5.0, 7.5, B::hex(0x000000, 0.35), 0.5);
        grime(cr, 0xb70eu, -1.4, 0, 6.2, 10.2, 10);
        // Spine ridge and scars.
        B::line(cr, -0.8, -5.5, 1.2, -3.2, B::hex(0x4a2030, 0.7), 0.45);
        B::line(cr, -0.2, 4.2, 1.8, 6.0, B::hex(0x4a2030, 0.7), 0.45);
    }
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        if (armour) {
            B::dome(cr, 0.4, side * 8.4, 4.6, 3.9, 0, iron(), LW, 1.4, 0.55);
            for (int k = -1; k <= 1; ++k) {
                // The outer two spikes start 0.5 closer to the body, following the curve of the
                // plate. The middle base is at 11.5, inside the plate's edge at 12.3, so each
                // spike seems to grow out of the metal, with the middle tip at 14.1.
                const double px = 0.4 + k * 2.6, py = side * (8.4 + 3.1 - std::fabs(k) * 0.5);
                spike(cr, px - 0.9, py, px, py + side * 2.6, px + 0.9, py, B::hex(0xc9d0d6));
            }
            B::rivet(cr, 0.4, side * 8.4, 0.5);
        } else {
            // Trapezius muscles bulging around the neck.
            B::dome(cr, -0.8, side * 6.2, 3.4, 2.6, side * 0.2, B::shade(skin, 1.04), LW * 0.8);
        }
    }
    cairo_restore(cr);
}

// The lower head is stacked from the neck upwards. The gorget lies under everything, and the teeth
// are drawn before the jaw so that it hides their roots: their tips reach x = 7.0, past the jaw's
// edge at 6.6.
void bruteHeadBottom(cairo_t* cr, bool armour) {
    const Paint skin = bruteSkin();
    if (armour) {
        // An iron gorget ring around the neck.
        B::dome(cr, -0.6, 0, 6.2, 6.6, 0, iron(), LW, 1.3, 0.55);
        for (int k = 0; k < 6; ++k) {
            // The six rivets run from 0.6 to 1.4 half turns, the rear arc of the ring, because the
            // head covers the front.
            const double ang = B::PI * 0.6 + k * B::PI * 0.16;
            B::rivet(cr, -0.6 + std::cos(ang) * 5.2, std::sin(ang) * 5.6, 0.4);
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        B::dome(cr, -0.4, side * 4.8, 1.3, 1.0, 0, B::shade(skin, 0.9), LW);
    }
    for (int side = -1; side <= 1; side += 2) {
        // Tusk-like teeth over the lip.
        cairo_move_to(cr, 5.6, side * 1.5);
        cairo_line_to(cr, 7.0, side * 2.1);
        cairo_line_to(cr, 5.7, side * 2.6);
        cairo_close_path(cr);
        B::set(cr, B::hex(0xe8dcc0));
        cairo_fill_preserve(cr);
        B::set(cr, B::outline());
        cairo_set_line_width(cr, LW * 0.7);
        cairo_stroke(cr);
    }
    B::dome(cr, 0, 0, 5.0, 4.8, 0, skin, LW);
    B::dome(cr, 4.5, 0, 2.1, 3.3, 0, B::shade(skin, 0.93), LW);  // jutting jaw
    B::line(cr, 6.1, -1.6, 6.1, 1.6, B::hex(0x3a1e28, 0.8), 0.45);
}

void bruteHeadTop(cairo_t* cr) {
    const Paint skin = B::shade(bruteSkin(), 1.08);
    B::dome(cr, -0.4, 0, 3.9, 3.7, 0, skin, LW);
    // Stitched scar across the bald scalp and a bulging vein.
    B::line(cr, -2.6, -1.9, 1.9, 1.2, B::hex(0x4a2030), 0.5);
    for (int k = 0; k < 5; ++k) {
        // The five stitches follow the scar at even steps, from (-2.4, -1.75) to (1.7, 1.05), and
        // each slants against its direction. If the scar line moves, these numbers must move with
        // it.
        const double t = k / 4.0;
        const double x = -2.4 + 4.1 * t, y = -1.75 + 2.8 * t;
        B::line(cr, x - 0.35, y + 0.5, x + 0.35, y - 0.5, B::hex(0x2a2020), 0.25);
    }
    cairo_move_to(cr, -1.8, 1.6);
    cairo_curve_to(cr, -0.8, 2.6, 0.4, 1.2, 1.5, 2.3);
    B::set(cr, B::hex(0x5a3f62, 0.7));
    cairo_set_line_width(cr, 0.35);
    cairo_stroke(cr);
}

void bruteHelmetTop(cairo_t* cr) {
    // A riveted bucket helm with a dark eye slit at the front and short horns.
    for (int side = -1; side <= 1; side += 2) {
        // Each horn is closed at its base near y = 3; the helmet drawn afterwards reaches 4.1 and
        // hides that base. The side factor mirrors the same outline.
        cairo_move_to(cr, -0.5, side * 3.2);
        cairo_curve_to(cr, -1.5, side * 5.6, -3.5, side * 6.8, -5.6, side * 6.5);
        cairo_curve_to(cr, -3.5, side * 5.4, -2.2, side * 4.4, -1.9, side * 3.0);
        cairo_close_path(cr);
        B::set(cr, B::hex(0xd9ccb0));
        cairo_fill_preserve(cr);
        B::set(cr, B::outline());
        cairo_set_line_width(cr, LW);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    const double r = 1.4;
    const double x0 = -4.3, y0 = -4.1, x1 = 3.9, y1 = 4.1;
    cairo_move_to(cr, x0 + r, y0);
    cairo_line_to(cr, x1 - r, y0);
    // Cairo's arc draws a line from the current point to its start, and with y pointing down its
    // angles grow clockwise. Each corner therefore takes a quarter turn in path order; this one is
    // centred at (2.5, -2.7).
    cairo_arc(cr, x1 - r, y0 + r, r, -B::PI / 2, 0);
    cairo_line_to(cr, x1, y1 - r);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, B::PI / 2);
    cairo_line_to(cr, x0 + r, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, B::PI / 2, B::PI);
    cairo_line_to(cr, x0, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r, B::PI, 1.5 * B::PI);
    cairo_close_path(cr);
    B::shadePath(cr, -0.2, 0, 4.6, 4.6, iron(), LW, 1.45, 0.55);
    // Cross bands.
    B::line(cr, -4.0, 0, 3.6, 0, B::shade(iron(), 0.7), 1.3);
    B::line(cr, -0.4, -3.8, -0.4, 3.8, B::shade(iron(), 0.7), 1.3);
    B::line(cr, -4.0, -0.3, 3.6, -0.3, B::alpha(B::hex(0xffffff), 0.3), 0.35);
    // Eye slit.
    B::line(cr, 3.95, -2.4, 3.95, 2.4, B::hex(0x120c0a), 0.8);
    // The two eyes glow over the slit, so they must be painted after it.
    B::glow(cr, 4.0, -1.2, 0.9, B::hex(0xff5a1a, 0.7));
    B::glow(cr, 4.0, 1.2, 0.9, B::hex(0xff5a1a, 0.7));
    for (int k = -1; k <= 1; k += 2) {
        for (int m = -1; m <= 1; m += 2) {
            B::rivet(cr, -0.4 + m * 2.6, k * 3.0, 0.38);
        }
    }
    B::glow(cr, -2.0, -2.0, 1.2, B::hex(0x8a4b22, 0.55));
}

// ---------------------------------------------------------------- exploder

Paint marthaSkin() {
    return B::hex(0xa3ad45);
}
Paint bile() {
    return B::hex(0xc6e24a);
}

// The halo reaches 2.1 times the radius and goes down first, leaving only a ring visible round the
// dome. The white highlight is offset up and left and stays inside the dome.
void boil(cairo_t* cr, double x, double y, double r) {
    B::glow(cr, x, y, r * 2.1, B::hex(0xd8f060, 0.45));
    B::dome(cr, x, y, r, r, 0, bile(), LW * 0.7, 1.5, 0.7);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.3, 0, B::TAU);
    B::set(cr, B::hex(0xffffff, 0.75));
    cairo_fill(cr);
}

void exploderTorso(cairo_t* cr, double q, bool armour) {
    const double a = B::TAU * q;
    const double sway = 0.07 * std::sin(a);
    // The belly breathes twice per cycle and gets an extra push around q = 0.5. At q = 0.125 the
    // factor is 1.035, giving a radius of about 11.4; at q = 0.5 the sine is zero and the push
    // alone gives 1.03.
    const double swell = 1 + 0.035 * std::sin(2 * a) + 0.03 * B::bump(q, 0.5, 0.1);
    const Paint skin = marthaSkin();
    const double bx = 1.2, br = 11.0 * swell;
    cairo_save(cr);
    cairo_rotate(cr, sway);
    for (int side = -1; side <= 1; side += 2) {
        const double swing = std::sin(a + (side > 0 ? B::PI : 0));
        const double hx = 7.4 + 1.6 * swing, hy = side * (11.2 + 0.4 * std::cos(a));
        // Arms and sleeves go down before the belly, which then covers the shoulders. The claw's
        // curl moves between 0 and 0.6 with the swing.
        B::limb(cr, -1.5, side * 9.6, hx, hy, 3.6, B::shade(skin, 0.95), LW);
        B::limb(cr, -2.0, side * 9.6, -0.2, side * 10.2, 4.4, B::hex(0x7a3c62), LW);  // puffed sleeve
        claw(cr, hx + 0.4, hy, 1.5, 0.3 + 0.3 * swing, skin, -side * 0.6);
    }
    B::dome(cr, bx, 0, br, br * 0.97, 0, skin, LW, 1.3, 0.55);
    // Dress, veins and shell share this clip to the belly. It uses the swelling radius, so their
    // cut edges grow and shrink with the body.
    cairo_save(cr);
    B::ellipse(cr, bx, 0, br, br * 0.97);
    cairo_clip(cr);
    // Stretched dress over the back.
    cairo_move_to(cr, -12, -12);
    cairo_line_to(cr, -3.5, -12);
    for (int k = -5; k <= 5; ++k) {
        // The hem zigzags between -4.8 and -2.9, and each point also ripples by up to 0.3. The
        // ripple runs once per cycle, so it meets itself at the loop.
        cairo_line_to(cr, (k % 2 ? -4.8 : -2.9) + 0.3 * std::sin(a + k), k * 2.2);
    }
    cairo_line_to(cr, -3.5, 12);
    cairo_line_to(cr, -12, 12);
    cairo_close_path(cr);
    B::shadePath(cr, -8, 0, 6, 11, B::hex(0x7a3c62), LW);
    for (int k = -3; k <= 3; ++k) {
        for (int m = 0; m < 2; ++m) {
            // Odd rows of dots are staggered by 1.3. The remainder is negative for negative k, so
            // rows above the middle shift backwards and rows below it forwards.
            cairo_arc(cr, -8.4 + m * 2.6 + (k % 2) * 1.3, k * 2.7, 0.55, 0, B::TAU);
            B::set(cr, B::hex(0xe8b6c9, 0.8));
            cairo_fill(cr);
        }
    }
    // Veins spreading over the swollen skin.
    Seeded rng(0xfa7u);
    // Reseeding in each frame keeps the veins fixed on the skin. The random numbers must be drawn
    // in the same order and number every time, or the branches would jump between frames.
    for (int v = 0; v < 6; ++v) {
        // Odd veins start around the front. Even ones are turned a quarter: v = 2 towards +y, v =
        // 0 and v = 4 towards -y.
        double ang = rng.range(-1.2, 1.2) + (v % 2 ? 0 : B::PI * 0.5 * (v % 4 ? 1 : -1));
        double x = bx + std::cos(ang) * 3.5, y = std::sin(ang) * 3.5;
        cairo_move_to(cr, x, y);
        // Each vein takes four steps of 2 units, turning up to 0.5 radians at each, so it wanders
        // without doubling back sharply. The clip trims one that passes the rim.
        for (int s = 0; s < 4; ++s) {
            ang += rng.range(-0.5, 0.5);
            x += std::cos(ang) * 2.0;
            y += std::sin(ang) * 2.0;
            cairo_line_to(cr, x, y);
        }
        B::set(cr, B::hex(0x4d5a2a, 0.55));
        cairo_set_line_width(cr, 0.35);
        cairo_stroke(cr);
    }
    if (armour) {
        // A riveted iron shell strapped over the whole belly: dark plates that read at a glance against
        // the plain exploder's bare green, with a broad hazard band across the middle.
        const double sx = bx + 1.2, srx = br * 0.86, sry = br * 0.88;
        // The shell is painted over the dress and the veins and scales with the belly radius, so
        // it keeps its fit as the body swells.
        B::dome(cr, sx, 0, srx, sry, 0, iron(), LW, 1.45, 0.5);
        for (int k = -1; k <= 1; k += 2) {
            const double x = sx + k * srx * 0.45;
            B::line(cr, x, -sry, x, sry, B::hex(0x24262b), 0.55);
            B::line(cr, x + 0.45, -sry, x + 0.45, sry, B::alpha(B::shade(iron(), 1.6), 0.5), 0.3);
        }
        // This second clip combines with the belly clip and holds the band and its stripes inside
        // the shell. Its own save lets the rivets below return to the wider clip.
        cairo_save(cr);
        B::ellipse(cr, sx, 0, srx, sry);
        cairo_clip(cr);
        cairo_rectangle(cr, sx - 1.9, -sry, 3.8, 2 * sry);
        B::set(cr, B::hex(0xe0a820));
        cairo_fill(cr);
        // Each stripe climbs 2.2 units across the 3.8 wide band, and the rows are 2 apart. They
        // deliberately run past both ends of the shell, where the clip cuts them.
        for (int k = -6; k <= 6; ++k) {
            cairo_move_to(cr, sx - 1.9, k * 2.0);
            cairo_line_to(cr, sx + 1.9, k * 2.0 + 2.2);
            B::set(cr, B::hex(0x1b1712));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        for (int k = 0; k < 10; ++k) {
            const double ang = k * B::TAU / 10 + 0.31;
            B::rivet(cr, sx + std::cos(ang) * srx * 0.84, std::sin(ang) * sry * 0.84, 0.42);
        }
    }
    // The belly clip must end here, because the studs and the boils near the rim extend beyond it.
    cairo_restore(cr);
    if (armour) {
        // Iron studs round the rim break the round outline of the plain exploder.
        for (int k = 0; k < 8; ++k) {
            // The eight studs stand 45 degrees apart, starting at 22.5. Their base corners lie 1.4
            // radians to either side of the outward direction, nearly along the rim, and the tip
            // points 2.6 units straight out.
            const double ang = k * B::TAU / 8 + B::TAU / 16;
            const double cx = bx + std::cos(ang) * br, cy = std::sin(ang) * br * 0.97;
            spike(cr, cx + std::cos(ang + 1.4) * 1.3, cy + std::sin(ang + 1.4) * 1.3,
                  cx + std::cos(ang) * 2.6, cy + std::sin(ang) * 2.6, cx + std::cos(ang - 1.4) * 1.3,
                  cy + std::sin(ang - 1.4) * 1.3, B::hex(0xb8c0c8));
        }
    }
    // Throbbing boils; on the armoured one only those at its flanks, beside the shell.
    const double spots[][3] = {{7.8, -5.0, 1.5}, {6.5, 5.8, 1.9},  {1.6, -8.4, 1.4},  {2.8, 8.6, 1.3},
                               {9.6, 1.0, 1.1},  {-2.4, 7.0, 1.0}, {-1.9, -7.6, 1.2}, {4.8, -2.8, 0.8}};
    for (int k = 0; k < 8; ++k) {
        // A row of spots holds x, y and radius. Rows 2 and 3 are the two flank boils at y = -8.4
        // and 8.6, so reordering the table would change which ones the armour keeps.
        if (armour && k != 2 && k != 3) {
            continue;
        }
        // The offset per boil keeps them from throbbing in step; each radius varies between 0.72
        // and 1.28 times its table value, twice per cycle.
        const double throb = 1 + 0.28 * std::sin(2 * a + k * 1.7);
        // The table's x values include the belly centre of 1.2, which is taken off before scaling
        // so that the boils move outwards from that centre. The first one goes from 7.8 to about
        // 8.03 at a swell of 1.035.
        boil(cr, bx + (spots[k][0] - 1.2) * swell, spots[k][1] * swell, spots[k][2] * throb);
    }
    cairo_restore(cr);
}

// The chin is laid under the skull so that only its front bulge shows. The earrings straddle the
// skull's edge at y = 4.5 and are drawn over it.
void exploderHeadBottom(cairo_t* cr) {
    const Paint skin = marthaSkin();
    B::dome(cr, 2.8, 0, 2.6, 3.9, 0, B::shade(skin, 0.95), LW);  // double chin
    B::dome(cr, 0.2, 0, 4.7, 4.5, 0, skin, LW);
    B::dome(cr, 4.6, 0, 0.8, 0.65, 0, B::shade(skin, 0.85), LW * 0.7);
    for (int side = -1; side <= 1; side += 2) {
        // Dangling earrings.
        cairo_arc(cr, 0.3, side * 4.9, 0.6, 0, B::TAU);
        B::set(cr, B::hex(0xe4c24a));
        cairo_fill_preserve(cr);
        B::set(cr, B::outline());
        cairo_set_line_width(cr, 0.3);
        cairo_stroke(cr);
    }
    boil(cr, 2.8, 3.2, 0.7);
}

void exploderHeadTop(cairo_t* cr) {
    // Thin set hair with curlers and a bun at the back.
    const Paint hair = B::hex(0xd6cfc6);
    B::dome(cr, -0.6, 0, 3.8, 3.6, 0, hair, LW);
    B::dome(cr, -3.6, 0, 1.8, 1.8, 0, B::shade(hair, 0.9), LW);
    const double curlers[][2] = {{1.5, -1.9}, {1.5, 0.0}, {1.5, 1.9}, {-0.8, -2.3}, {-0.8, 0.2}, {-0.8, 2.4}};
    // The curlers sit in two rows of three and are painted after the hair and the bun, with
    // stronger shading so that they stand out as separate shiny rolls.
    for (const auto& c : curlers) {
        B::dome(cr, c[0], c[1], 1.0, 0.62, 0, B::hex(0x86c8e6), LW * 0.7, 1.45, 0.7);
    }
    B::glow(cr, 3.1, -2.3, 1.3, B::hex(0x6a7a2a, 0.5));  // scalp showing through
}

// ---------------------------------------------------------------- spawner

void spawnPod(cairo_t* cr, double q) {
    // The pod is painted from the floor up: shadow, roots, body, sacs and mouth. Its motion comes
    // from sines of one whole cycle of q, so the loop closes.
    const double a = B::TAU * q;
    const double pulse = std::sin(a);
    B::shadow(cr, 0, 0, 17, 17, 0.35);
    // Roots spread over the floor.
    Seeded rng(0x5e0du);
    for (int k = 0; k < 8; ++k) {
        // Two random numbers per root fix its direction and length, the same in every frame. Only
        // the wiggle below depends on the phase, so the roots sway in place.
        const double ang = k * B::TAU / 8 + rng.range(-0.25, 0.25);
        const double len = rng.range(14.5, 18.0);
        const double wig = 0.12 * std::sin(a + k * 1.3);
        const double mx = std::cos(ang + 0.25 + wig) * len * 0.55,
                     my = std::sin(ang + 0.25 + wig) * len * 0.55;
        // The tip swings 1.6 times as far in angle as the bend, which makes the root lash like a
        // whip. The longest possible root is 18 units, within the 20 available on each side.
        const double ex = std::cos(ang + wig * 1.6) * len, ey = std::sin(ang + wig * 1.6) * len;
        // Each root starts at the centre, where it is thickest; the pod drawn later hides the
        // place where all eight meet.
        B::taper(cr, 0, 0, mx, my, ex, ey, 4.0, 0.6, B::hex(0x5a1d36), LW);
        B::dome(cr, mx * 1.1, my * 1.1, 1.1, 1.1, 0, B::hex(0x7a2a4a), LW * 0.7);
    }
    // The pod itself, lobed and swelling.
    const double s = 1 + 0.07 * pulse;
    const double lobes[7] = {0.6, -0.4, 0.8, -0.7, 0.3, -0.2, 0.5};
    B::blob(cr, 0, 0, 10.5 * s, 10.5 * s, lobes, 7, 0.07);
    B::shadePath(cr, 0, 0, 10.5 * s, 10.5 * s, B::hex(0x9a3457), LW, 1.35, 0.5);
    cairo_save(cr);
    // Shading consumed the first outline, so it is built again for the clip. Both calls need the
    // same arguments, or the veins would spill over the edge or stop short of it.
    B::blob(cr, 0, 0, 10.5 * s, 10.5 * s, lobes, 7, 0.07);
    cairo_clip(cr);
    // Veins running to the mouth.
    for (int k = 0; k < 10; ++k) {
        const double ang = k * B::TAU / 10 + 0.2;
        // A vein starts 3 units out, beneath the mouth disc of radius 5, and ends at 11 * s, near
        // or past the rim, where the clip cuts it off.
        cairo_move_to(cr, std::cos(ang) * 3.0, std::sin(ang) * 3.0);
        cairo_curve_to(cr, std::cos(ang + 0.3) * 6, std::sin(ang + 0.3) * 6, std::cos(ang - 0.2) * 8,
                       std::sin(ang - 0.2) * 8, std::cos(ang + 0.1) * 11 * s, std::sin(ang + 0.1) * 11 * s);
        B::set(cr, B::hex(0x4a0f26, 0.6));
        cairo_set_line_width(cr, 0.55);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Spore sacs glowing in turn.
    for (int k = 0; k < 6; ++k) {
        const double ang = k * B::TAU / 6 + 0.5;
        // Each sac lags the one before by a sixth of a cycle, so the light travels round the pod:
        // the first is brightest at q = 0.25, the next at about 0.42.
        const double beat = 0.5 + 0.5 * std::sin(a - k * B::TAU / 6);
        const double r = (1.4 + 0.5 * beat) * s;
        const double x = std::cos(ang) * 7.2 * s, y = std::sin(ang) * 7.2 * s;
        B::glow(cr, x, y, r * 2.4, B::hex(0xd8f060, 0.25 + 0.4 * beat));
        B::dome(cr, x, y, r, r, 0, B::mix(B::hex(0x8fae2e), bile(), beat), LW * 0.7, 1.5, 0.7);
    }
    // The mouth: puckered lips opening and closing over a glowing throat.
    const double open = 0.5 + 0.5 * std::sin(a - 0.8);
    cairo_arc(cr, 0, 0, 5.0, 0, B::TAU);
    B::set(cr, B::hex(0x5a1530));
    cairo_fill(cr);
    B::glow(cr, 0, 0, 5.5, B::hex(0xd8f060, 0.3 + 0.45 * open));
    // The dark opening widens from 1.2 to 3.6 units. The lips use the same formula for their inner
    // radius, so their tips follow its edge.
    cairo_arc(cr, 0, 0, 1.2 + 2.4 * open, 0, B::TAU);
    B::set(cr, B::hex(0x1a0508));
    cairo_fill(cr);
    B::glow(cr, 0, 0, 1.0 + 1.8 * open, B::hex(0xe6ff7a, 0.9));
    for (int k = 0; k < 7; ++k) {
        // The seven lips turn slightly as the mouth opens. They are about 0.9 radians apart but
        // each spans 1.0, so neighbours overlap and leave no gap at the rim.
        const double ang = k * B::TAU / 7 + 0.3 * open;
        const double inner = 1.2 + 2.4 * open;
        cairo_move_to(cr, std::cos(ang - 0.5) * 4.6, std::sin(ang - 0.5) * 4.6);
        cairo_curve_to(cr, std::cos(ang - 0.2) * (inner + 0.6), std::sin(ang - 0.2) * (inner + 0.6),
                       std::cos(ang) * inner, std::sin(ang) * inner, std::cos(ang) * inner,
                       std::sin(ang) * inner);
        cairo_curve_to(cr, std::cos(ang) * inner, std::sin(ang) * inner, std::cos(ang + 0.2) * (inner + 0.6),
                       std::sin(ang + 0.2) * (inner + 0.6), std::cos(ang + 0.5) * 4.6,
                       std::sin(ang + 0.5) * 4.6);
        cairo_arc(cr, 0, 0, 4.6, ang + 0.5, ang + 0.5);
        // Running backwards along the rim returns to the lip's starting point, which gives the
        // closed shape a rounded outer edge.
        cairo_arc_negative(cr, 0, 0, 4.6, ang + 0.5, ang - 0.5);
        cairo_close_path(cr);
        // A line width of 0 skips the outline, so the overlapping lips blend into one ring.
        B::shadePath(cr, std::cos(ang) * 3.5, std::sin(ang) * 3.5, 2.0, 2.0, B::hex(0xc0507a), 0, 1.3, 0.7);
    }
}

// ---------------------------------------------------------------- health bar

void healthBar(cairo_t* cr) {
    // 16 x 4 units: a dark well inside a light rim, so the fill reads over it.
    cairo_rectangle(cr, -8, -2, 16, 4);
    // Three nested rectangles are painted over one another, each inset by half a unit: 16 x 4
    // dark, 15 x 3 light, 14 x 2 well. The fill image has exactly the size of the well.
    B::set(cr, B::hex(0x120d0b));
    cairo_fill(cr);
    cairo_rectangle(cr, -7.5, -1.5, 15, 3);
    B::set(cr, B::hex(0xe8ddc8));
    cairo_fill(cr);
    cairo_rectangle(cr, -7, -1, 14, 2);
    B::set(cr, B::hex(0x3a0a0a));
    cairo_fill(cr);
}

void healthFill(cairo_t* cr) {
    // 14 x 2 units, opaque edge to edge: the bar insets it by one unit on every side.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -1, 0, 1);
    // The stops carry no alpha, so the fill covers the well completely. The bright upper edge and
    // dark lower edge make it look rounded.
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.88, 0.12, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.04, 0.04);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, -7, -1, 14, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------- assembly

template <class Draw>
void clip(AtlasArt& art, const std::string& prefix, int frames, int px, Draw&& draw) {
    for (int i = 0; i < frames; ++i) {
        // With 16 frames the phases are 0, 0.0625 and so on up to 0.9375. The frame number is
        // appended to the prefix without padding, so names run from ZombieFeetWalk0 to
        // ZombieFeetWalk15.
        const double phase = double(i) / frames;
        art.images.push_back(
            B::square(prefix + std::to_string(i), px, [&](cairo_t* cr) { draw(cr, phase); }));
    }
}

}  // namespace

// Assembles the whole atlas: walk cycles first, then the single head images, the pod and the
// health bar. Bodies, feet and heads are separate images, so the plain and armoured forms of a
// family have their own torsos and heads but one set of feet.
AtlasArt drawAtlasEnemies() {
    AtlasArt art{"AtlasEnemies", {}};
    // The total is 3 * 16 feet, 6 * 31 torsos, 10 heads, 21 pod frames and 2 bar images: 48 + 186
    // + 10 + 21 + 2 = 267. It only saves reallocation, so a changed frame count doesn't break the
    // result.
    art.images.reserve(267);

    const FeetStyle zf = zombieFeet(), bf = bruteFeet(), mf = marthaFeet();
    clip(art, "ZombieFeetWalk", FEET_FRAMES, ZOMBIE_PX,
         [&](cairo_t* cr, double p) { WalkingFeet::draw(cr, zf, p); });
    clip(art, "BruteFeetWalk", FEET_FRAMES, BIG_PX,
         [&](cairo_t* cr, double p) { WalkingFeet::draw(cr, bf, p); });
    clip(art, "MarthaFeetWalk", FEET_FRAMES, BIG_PX,
         [&](cairo_t* cr, double p) { WalkingFeet::draw(cr, mf, p); });

    clip(art, "ZombieTorsoWalk", TORSO_FRAMES, ZOMBIE_PX,
         [](cairo_t* cr, double p) { zombieTorso(cr, p, false); });
    clip(art, "ZombieArmourTorsoWalk", TORSO_FRAMES, ZOMBIE_PX,
         [](cairo_t* cr, double p) { zombieTorso(cr, p, true); });
    clip(art, "BruteTorsoWalk", TORSO_FRAMES, BIG_PX,
         [](cairo_t* cr, double p) { bruteTorso(cr, p, false); });
    clip(art, "BruteArmourTorsoWalk", TORSO_FRAMES, BIG_PX,
         [](cairo_t* cr, double p) { bruteTorso(cr, p, true); });
    clip(art, "ExploderTorsoWalk", TORSO_FRAMES, BIG_PX,
         [](cairo_t* cr, double p) { exploderTorso(cr, p, false); });
    clip(art, "ExploderArmourTorsoWalk", TORSO_FRAMES, BIG_PX,
         [](cairo_t* cr, double p) { exploderTorso(cr, p, true); });

    art.images.push_back(B::square("ZombieHeadBottom", 24, [](cairo_t* cr) { zombieHeadBottom(cr, false); }));
    art.images.push_back(B::square("ZombieHeadTop", 24, [](cairo_t* cr) { zombieHeadTop(cr); }));
    art.images.push_back(
        B::square("ZombieArmourHeadBottom", 24, [](cairo_t* cr) { zombieHeadBottom(cr, true); }));
    art.images.push_back(B::square("ZombieArmourHeadTop", 24, [](cairo_t* cr) { armourHelmetTop(cr); }));
    art.images.push_back(B::square("BruteHeadBottom", 32, [](cairo_t* cr) { bruteHeadBottom(cr, false); }));
    art.images.push_back(B::square("BruteHeadTop", 32, [](cairo_t* cr) { bruteHeadTop(cr); }));
    art.images.push_back(
        B::square("BruteArmourHeadBottom", 32, [](cairo_t* cr) { bruteHeadBottom(cr, true); }));
    art.images.push_back(B::square("BruteArmourHeadTop", 32, [](cairo_t* cr) { bruteHelmetTop(cr); }));
    art.images.push_back(B::square("ExploderHeadBottom", 28, [](cairo_t* cr) { exploderHeadBottom(cr); }));
    art.images.push_back(B::square("ExploderHeadTop", 28, [](cairo_t* cr) { exploderHeadTop(cr); }));

    clip(art, "Spawn", SPAWN_FRAMES, SPORE_PX, [](cairo_t* cr, double p) { spawnPod(cr, p); });

    // The images match the shapes exactly: 32 x 8 pixels are 16 x 4 units, and 28 x 4 pixels are
    // 14 x 2 units, leaving no transparent margin.
    art.images.push_back(B::rect("HealthBar", 32, 8, [](cairo_t* cr) { healthBar(cr); }));
    art.images.push_back(B::rect("HealthBarFill", 28, 4, [](cairo_t* cr) { healthFill(cr); }));
    return art;
}

}  // namespace assetbake
