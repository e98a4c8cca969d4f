// The pause overlay: the dimming layer, the panel with its captions, the switches and the two buttons.
#include <cmath>

#include "BakeTypes.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake {

using namespace world;

namespace {

// Alpha runs from 0.6 at the centre towards 0.88 and never reaches 1, so whatever lies behind
// stays faintly visible.
Image dimming() {
    return paintImage("Overlay", 1440, 720, [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_radial(720, 360, 80, 720, 360, 820);
        Ink::addStop(p, 0, Ink::hex(0x0a0605, 0.6));
        Ink::addStop(p, 1, Ink::hex(0x030202, 0.88));
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        Ink::glow(cr, 720, 360, 420, Ink::hex(0x7a2a0a, 0.12));
    });
}

// Panel centre is (220, 150) px; the switches sit at (270, 92) and (270, 140).
Image panel() {
    return paintImage("Container", 440, 300, [](cairo_t* cr) {
        Kit::panel(cr, 2, 2, 436, 296, Kit::ember());
        // Title band.
        Ink::roundedRect(cr, 22, 16, 396, 44, 8);
        Ink::set(cr, Ink::hex(0x000000, 0.45));
        cairo_fill(cr);
        // The two bands span 30 to 116 and 324 to 410, mirrored about the panel's middle at x =
        // 220, which leaves the space between them for the title.
        Kit::hazardBand(cr, 30, 24, 86, 28, 8);
        Kit::hazardBand(cr, 324, 24, 86, 28, 8);
        Ink::label(cr, Font::Bebas, "PAUSED", 220, 38, 44, Kit::bone(), Kit::ink(), 3);
        // Switch captions with their icons.
        Kit::note(cr, 92, 92, 26, Kit::ember());
        // The 1.0 puts the text's right end at x = 206, so both captions finish 12 px before the
        // wells at 218 whatever their length.
        Ink::text(cr, Font::Bebas, "MUSIC", 206, 92, 32, 1.0, Kit::bone(), Kit::ink(), 2.5);
        Kit::speaker(cr, 92, 140, 28, Kit::ember());
        Ink::text(cr, Font::Bebas, "SOUND", 206, 140, 32, 1.0, Kit::bone(), Kit::ink(), 2.5);
        // Wells behind the switches.
        for (double y : {92.0, 140.0}) {
            // Centred on the switch at x = 270, the well is 104 x 44 px: 4 px wider on each side
            // than the 96 x 40 toggle image and 2 px taller at top and bottom. A radius of half
            // the height gives round ends.
            Ink::roundedRect(cr, 218, y - 22, 104, 44, 22);
            Ink::set(cr, Ink::hex(0x000000, 0.5));
            cairo_fill(cr);
        }
        // Divider above the buttons.
        cairo_rectangle(cr, 40, 190, 360, 2);
        Ink::set(cr, Ink::hex(0x000000, 0.6));
        cairo_fill(cr);
        cairo_rectangle(cr, 40, 192, 360, 1);
        Ink::set(cr, Ink::hex(0xffffff, 0.1));
        cairo_fill(cr);
    });
}

// Both states share the canvas, track and knob size, so swapping one image for the other moves
// only the knob and the label.
Image toggle(const std::string& name, bool on) {
    return paintImage(name, 96, 40, [on](cairo_t* cr) {
        const Rgba top = on ? Ink::hex(0x9be04a) : Ink::hex(0x5a3532);
        const Rgba bottom = on ? Ink::hex(0x3d8a12) : Ink::hex(0x2c1817);
        Ink::roundedRect(cr, 1, 1, 94, 38, 19);
        Ink::set(cr, Kit::ink());
        cairo_fill(cr);
        Ink::roundedRect(cr, 4, 4, 88, 32, 16);
        // The darker shade is at the top, the reverse of the knob's gradient, so the track looks
        // hollow and the knob raised.
        Kit::vertical(cr, 4, 36, Ink::shade(bottom, 0.7), top);
        Ink::roundedRect(cr, 4, 4, 88, 32, 16);
        Ink::set(cr, Ink::hex(0x000000, 0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The knob centres, 22 and 74, mirror each other about x = 48, and the label takes the
        // free side. When on, the knob covers 59 to 89 and the text is centred at 34.
        const double kx = on ? 74 : 22;
        Ink::text(cr, Font::Bebas, on ? "ON" : "OFF", on ? 34 : 64, 20.5, 22, 0.5,
                  on ? Ink::hex(0xffffff) : Ink::hex(0xd9b8b0), Ink::hex(0x000000, 0.6), 1.5);
        // The knob.
        Ink::set(cr, Ink::hex(0x000000, 0.5));
        // The shadow is the same disc 2 px lower, so only a crescent of it shows once the knob
        // covers it.
        cairo_arc(cr, kx, 22, 15, 0, 2 * M_PI);
        cairo_fill(cr);
        Ink::set(cr, Kit::ink());
        cairo_arc(cr, kx, 20, 15, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, kx, 20, 12.5, 0, 2 * M_PI);
        Kit::vertical(cr, 8, 32, Ink::hex(0xf2efe8), Ink::hex(0x8d8a84));
        cairo_set_line_width(cr, 1.6);
        Ink::set(cr, Ink::hex(0x000000, 0.3));
        // Three short grip lines, gathered in one path and stroked together after the loop.
        for (double dx : {-4.0, 0.0, 4.0}) {
            cairo_move_to(cr, kx + dx, 14);
            cairo_line_to(cr, kx + dx, 26);
        }
        cairo_stroke(cr);
    });
}

}  // namespace

AtlasArt drawAtlasNotification() {
    AtlasArt art{"AtlasNotification", {}};
    art.images.push_back(dimming());
    art.images.push_back(panel());
    art.images.push_back(toggle("ToggleOn", true));
    art.images.push_back(toggle("ToggleOff", false));
    // AtlasGameOver has a ButtonQuit too, in steel instead of blood, so the name alone does not
    // identify the picture; the atlas has to be known as well.
    art.images.push_back(paintImage("ButtonQuit", 168, 64, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 164, 60, "QUIT", ButtonStyle::Blood);
    }));
    art.images.push_back(paintImage("ButtonResume", 168, 64, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 164, 60, "RESUME", ButtonStyle::Toxic);
    }));
    return art;
}

}  // namespace assetbake
