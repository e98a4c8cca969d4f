/*
 * Paints one frame of a walk seen from above. A phase becomes a position and a lift for each foot,
 * half a cycle apart, and the two are then painted one after the other as shadow, leg and shoe.
 * Nothing is kept between calls, so a frame depends on the style and the phase alone.
 */
#include "art/characters/WalkingFeet.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetbake::chars {

namespace {
using B = CharacterBrush;
constexpr double LW = 0.55;
}  // namespace

void WalkingFeet::foot(cairo_t* cr, const FeetStyle& st, double fx, double fy, double lift, int side) {
    if (lift > 0.05) {
        B::shadow(cr, fx + 0.4, fy + 0.2 * side, st.footRx * 1.2, st.footRy * 1.3, 0.35 * lift);
    }
    const double sc = 1 + 0.12 * lift;
    B::limb(cr, st.hipX, side * st.hipY * 0.8, fx - st.footRx * 0.5, fy, st.legWidth * (1 + 0.06 * lift),
            B::shade(st.leg, 1 + 0.08 * lift), LW);
    // The leg is already painted, so the shoe covers its end. Only the shoe and its details turn
    // and grow about (fx, fy).
    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_rotate(cr, side * st.toeOut);
    cairo_scale(cr, sc, sc);
    B::dome(cr, 0, 0, st.footRx, st.footRy, 0, st.shoe, LW, 1.25, 0.6);
    if (st.bareToes) {
        for (int t = -1; t <= 1; ++t) {
            const double ty = t * st.footRy * 0.55;
            B::dome(cr, st.footRx * 0.92, ty, st.footRx * 0.2, st.footRy * 0.26, 0, B::shade(st.shoe, 1.08),
                    LW * 0.7);
        }
    } else {
        const Paint cap = st.plated ? B::hex(0x66778a) : B::shade(st.shoe, 1.25);
        B::dome(cr, st.footRx * 0.45, 0, st.footRx * 0.48, st.footRy * 0.78, 0, cap, LW * 0.7);
        B::line(cr, -st.footRx * 0.55, -st.footRy * 0.6, -st.footRx * 0.55, st.footRy * 0.6,
                B::alpha(B::outline(), 0.5), 0.35);
    }
    cairo_restore(cr);
}

void WalkingFeet::draw(cairo_t* cr, const FeetStyle& st, double phase) {
    B::shadow(cr, -0.5, 0, st.shadowRx, st.shadowRy, 0.42);
    struct Step {
        double x, y, lift;
        int side;
    } steps[2];
    for (int i = 0; i < 2; ++i) {
        const int side = i == 0 ? -1 : 1;
        const double amp = st.stride * (side > 0 ? 1 - st.drag : 1);
        const double a = B::TAU * phase + (side > 0 ? B::PI : 0);
        // The cosine is positive just while the sine climbs from -1 to 1, so a foot is raised on
        // its way forward and planted while it slides back.
        double lift = std::max(0.0, std::cos(a));
        if (st.restAtZero) {
            // Both feet planted at the start of the cycle, lifting as the stride opens.
            lift *= std::min(1.0, 2.5 * std::fabs(std::sin(a)));
        }
        const double scuff = side > 0 ? st.drag * 1.6 * lift : 0;
        steps[i] = {amp * std::sin(a), side * (st.hipY + scuff), lift, side};
    }
    // The higher foot goes last so that it overlaps the planted one.
    if (steps[0].lift > steps[1].lift) {
        std::swap(steps[0], steps[1]);
    }
    for (const Step& s : steps) {
        foot(cr, st, s.x, s.y, s.lift, s.side);
    }
}

}  // namespace assetbake::chars
