#pragma once
// The walk cycle of legs seen from above: two feet stepping along +x under the hips.
#include <cairo.h>

#include "art/characters/CharacterBrush.h"

namespace assetbake::chars {

struct FeetStyle {
    double hipX, hipY;  // hip joint; the feet step at +-hipY across the facing
    double stride;      // how far a foot reaches forward and back
    double footRx, footRy;
    double legWidth;
    Paint leg, shoe;
    double drag;  // 0 is an even gait; more makes the right foot shuffle short and scuff outwards
    double toeOut;
    double shadowRx, shadowRy;
    bool bareToes;
    bool plated;      // steel toe caps
    bool restAtZero;  // phase 0 is a standing pose with both feet planted
};

class WalkingFeet {
public:
    // Draws the legs at a point of the cycle; phase runs over [0, 1).
    static void draw(cairo_t* cr, const FeetStyle& style, double phase);

private:
    static void foot(cairo_t* cr, const FeetStyle& style, double fx, double fy, double lift, int side);
};

}  // namespace assetbake::chars
