#pragma once
// The interface kit shared by the screens: buttons, panels and the small icons (coin, hearts, weapons...).
#include <cairo.h>

#include <string>

#include "art/world/Ink.h"

namespace assetbake::world {

enum class ButtonStyle { Ember, Steel, Blood, Toxic };

class Kit {
public:
    // The game's palette.
    static Rgba ember() { return Ink::hex(0xff7a1a); }
    static Rgba emberDeep() { return Ink::hex(0xc23a0c); }
    static Rgba gold() { return Ink::hex(0xffc63d); }
    static Rgba ink() { return Ink::hex(0x120d0b); }
    static Rgba bone() { return Ink::hex(0xf4ead8); }
    static Rgba slate() { return Ink::hex(0x2a2d31); }
    static Rgba blood() { return Ink::hex(0x8c0d0d); }
    static Rgba bile() { return Ink::hex(0x9fc82a); }

    // A chunky bevelled button filling (x, y, w, h) with its label drawn in.
    static void button(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                       ButtonStyle s, double labelSize = 0);
    // A dark riveted plate with an ember trim; the title band is drawn when title is not empty.
    static void panel(cairo_t* cr, double x, double y, double w, double h, Rgba trim);
    static void rivet(cairo_t* cr, double cx, double cy, double r);
    static void hazardBand(cairo_t* cr, double x, double y, double w, double h, double stripe);

    // Icons centred on (cx, cy); size is the icon's height unless said otherwise.
    static void coin(cairo_t* cr, double cx, double cy, double r);
    static void heart(cairo_t* cr, double cx, double cy, double size, bool full);
    static void heartPath(cairo_t* cr, double cx, double cy, double size);
    static void pistol(cairo_t* cr, double cx, double cy, double width, Rgba body, Rgba outline, double lw);
    static void rifle(cairo_t* cr, double cx, double cy, double width, Rgba body, Rgba outline, double lw);
    static void shotgun(cairo_t* cr, double cx, double cy, double width, Rgba body, Rgba outline, double lw);
    static void bullet(cairo_t* cr, double cx, double cy, double height, double angle);
    static void bolt(cairo_t* cr, double cx, double cy, double size, Rgba fill, Rgba outline, double lw);
    static void skull(cairo_t* cr, double cx, double cy, double size, Rgba fill, Rgba outline, double lw);
    static void check(cairo_t* cr, double cx, double cy, double size, Rgba fill, Rgba outline, double lw);
    static void flame(cairo_t* cr, double cx, double cy, double size, Rgba outer, Rgba inner);
    static void trophy(cairo_t* cr, double cx, double cy, double size, Rgba fill, Rgba outline, double lw);
    static void shield(cairo_t* cr, double cx, double cy, double size, Rgba fill, Rgba outline, double lw);
    static void crate(cairo_t* cr, double cx, double cy, double size, Rgba fill, Rgba outline, double lw);
    static void speaker(cairo_t* cr, double cx, double cy, double size, Rgba fill);
    static void note(cairo_t* cr, double cx, double cy, double size, Rgba fill);

    // Fills the current path with a vertical gradient from top to bottom over [y0, y1].
    static void vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool preserve = false);
};

}  // namespace assetbake::world
