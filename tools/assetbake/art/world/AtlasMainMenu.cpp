// The title screen and the character gallery: the burning-skyline backdrop, the four large figures, the
// title and studio logos, the buttons and the five gallery portraits.
#include <cmath>
#include <functional>
#include <string>

#include "BakeTypes.h"
#include "art/world/Figures.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake {

using namespace world;

namespace {

// Paints one layer of buildings from left to right. baseY is the ground line, c the silhouette
// colour and windows the chance that a window is lit. Sizes come from the caller's generator, so a
// change in the number of draws here also alters whatever the caller draws afterwards.
void skyline(cairo_t* cr, Rng& rng, double baseY, double minH, double maxH, double minW, double maxW, Rgba c,
             double windows) {
    // Starting at -20 and running to 1460 carries the row past both borders of the 1440 px canvas,
    // so no bare strip is left at the sides.
    double x = -20;
    while (x < 1460) {
        const double w = rng.range(minW, maxW);
        // Lower in the middle, where the logo and buttons sit.
        const double centre = 1.0 - 0.55 * std::exp(-std::pow((x - 720) / 360.0, 2));
        // The factor is taken at the building's left edge: 0.45 at x = 720, rising to about 0.99
        // at x = 0.
        const double h = rng.range(minH, maxH) * centre;
        const double top = baseY - h;
        cairo_new_path(cr);
        // The walls go 300 px below the ground line, so for both calls their lower ends fall
        // outside the 720 px canvas.
        cairo_move_to(cr, x, baseY + 300);
        cairo_line_to(cr, x, top);
        if (rng.unit() < 0.35) {
            // A broken, burnt-out top.
            cairo_line_to(cr, x + w * 0.3, top + rng.range(10, 30));
            cairo_line_to(cr, x + w * 0.55, top - rng.range(0, 12));
            cairo_line_to(cr, x + w * 0.8, top + rng.range(14, 34));
        }
        cairo_line_to(cr, x + w, top);
        cairo_line_to(cr, x + w, baseY + 300);
        cairo_close_path(cr);
        Ink::set(cr, c);
        cairo_fill(cr);
        // A mast on a quarter of the buildings. It is 50 px long and starts 20 to 50 px above top,
        // so its foot ends between top and 30 px below it. It relies on c still being the source
        // colour, so it has to come before the windows.
        if (rng.unit() < 0.25) {
            cairo_rectangle(cr, x + w * 0.5 - 2, top - rng.range(20, 50), 4, 50);
            cairo_fill(cr);
        }
        for (double wy = top + 14; wy < baseY - 8; wy += 16) {
            for (double wx = x + 8; wx < x + w - 8; wx += 14) {
                // Each cell of the 14 x 16 px grid makes its own draw, so windows = 0.06 lights
                // about 6 cells in 100. Buildings too low for the grid simply get none.
                if (rng.unit() < windows) {
                    Ink::set(cr, Ink::hex(rng.unit() < 0.7 ? 0xff8a2a : 0xffd070, rng.range(0.4, 0.9)));
                    cairo_rectangle(cr, wx, wy, 5, 7);
                    cairo_fill(cr);
                }
            }
        }
        // A negative gap lets neighbours overlap. The loop ends only because each step moves x
        // forward, so minW has to stay above 6; with 40, the smallest step is 34.
        x += w + rng.range(-6, 10);
    }
}

// Layers are painted from back to front: sky, fires, smoke, two skylines, ground and fence,
// embers, then the darkening. One generator runs through them, so an extra draw in an early layer
// changes the random parts of all later ones.
Image backdrop() {
    return paintImage("Background", 1440, 720, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1440, 720);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 720);
        Ink::addStop(sky, 0, Ink::hex(0x0b0910));
        Ink::addStop(sky, 0.45, Ink::hex(0x2a0f12));
        Ink::addStop(sky, 0.72, Ink::hex(0x7a2a0c));
        Ink::addStop(sky, 1, Ink::hex(0x2a0c06));
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
        Rng rng(1201);
        // Fires on the horizon.
        for (int i = 0; i < 6; ++i) {
            Ink::glow(cr, rng.range(100, 1340), rng.range(520, 580), rng.range(140, 280),
                      Ink::hex(0xff6a1a, rng.range(0.18, 0.32)));
        }
        // Smoke columns.
        for (int i = 0; i < 7; ++i) {
            double x = rng.range(60, 1380), y = 540;
            const double drift = rng.range(0.6, 1.6);
            // Each puff is larger and 46 px higher than the last. The column climbs from y = 540
            // to 126 while its radius grows from 40 to 184 and it leans right by 10.8 to 28.8 px a
            // step.
            for (int k = 0; k < 10; ++k) {
                Ink::glow(cr, x, y, 40 + k * 16, Ink::hex(0x0a0606, 0.16));
                x += drift * 18;
                y -= 46;
            }
        }
        // The farther layer goes first: lower, lighter and with its base at 560. The darker,
        // taller layer then covers part of it, and the ground hides the feet of both from y = 610.
        skyline(cr, rng, 560, 60, 170, 40, 110, Ink::hex(0x2a1214), 0.06);
        skyline(cr, rng, 610, 90, 260, 60, 150, Ink::hex(0x140a0b), 0.035);
        // Foreground ground and the compound's fence.
        cairo_rectangle(cr, 0, 610, 1440, 110);
        Kit::vertical(cr, 610, 720, Ink::hex(0x120908), Ink::hex(0x060404));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The step of 170 is shared by the posts, the wire spans and the barbs' sag; changing it
        // in one place would detach the wires from the posts.
        for (double x = 40; x < 1440; x += 170) {
            Ink::set(cr, Ink::hex(0x040303));
            cairo_rectangle(cr, x - 5, 560, 10, 140);
            cairo_fill(cr);
        }
        Ink::set(cr, Ink::hex(0x050303, 0.95));
        cairo_set_line_width(cr, 2.5);
        for (double y : {572.0, 604.0, 636.0}) {
            for (double x = 40; x < 1440; x += 170) {
                cairo_move_to(cr, x, y);
                // Both control points hang 12 px below the ends, which makes the curve sag 9 px at
                // mid-span, three quarters of their depth.
                cairo_curve_to(cr, x + 60, y + 12, x + 110, y + 12, x + 170, y);
            }
            cairo_stroke(cr);
        }
        // Barbs along the top wire.
        for (double x = 50; x < 1440; x += 22) {
            // Follows the sag of the top wire with a sine whose peak is 12 * 0.75 = 9 px. Halfway
            // along the first span, at x = 125, fmod gives 85, the sine is 1 and the barb sits at
            // y = 581, on the wire. Colour and line width carry over from the wires.
            const double y = 572 + 12 * std::sin(std::fmod(x - 40, 170) / 170 * M_PI) * 0.75;
            cairo_move_to(cr, x - 5, y - 5);
            cairo_line_to(cr, x + 5, y + 5);
            cairo_move_to(cr, x + 5, y - 5);
            cairo_line_to(cr, x - 5, y + 5);
        }
        cairo_stroke(cr);
        // Embers drifting up.
        for (int i = 0; i < 140; ++i) {
            const double x = rng.range(0, 1440), y = rng.range(80, 700);
            // Embers lower in the picture are larger, as if nearer: the factor is 0.58 at y = 80
            // and 1.2 at y = 700.
            const double r = rng.range(1, 3.2) * (0.5 + y / 1000.0);
            Ink::glow(cr, x, y, r * 4, Ink::hex(0xff7a20, 0.35));
            Ink::set(cr, Ink::hex(0xffd080, rng.range(0.6, 1.0)));
            cairo_arc(cr, x, y, r * 0.7, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // Vignette, and a darker centre so the buttons and texts stand out.
        cairo_pattern_t* v = cairo_pattern_create_radial(720, 330, 260, 720, 360, 900);
        // Clear within 260 px of the upper middle, then darkening outwards. The corners are about
        // 805 px from the outer circle's centre, so they stay a little short of the full 0.7.
        Ink::addStop(v, 0, Ink::hex(0x000000, 0));
        Ink::addStop(v, 1, Ink::hex(0x000000, 0.7));
        cairo_set_source(cr, v);
        cairo_paint(cr);
        cairo_pattern_destroy(v);
        Ink::glow(cr, 720, 400, 300, Ink::hex(0x000000, 0.35));
    });
}

Image logo() {
    return paintImage("Logo", 520, 160, [](cairo_t* cr) {
        cairo_save(cr);
        // Squashing the y axis to 0.3 turns the round glow of radius 255 into a flat ellipse about
        // 510 x 153 px behind the title. The restore brings back normal proportions for the flames
        // and letters.
        cairo_translate(cr, 260, 86);
        cairo_scale(cr, 1, 0.3);
        Ink::glow(cr, 0, 0, 255, Ink::hex(0xff5a10, 0.3));
        cairo_restore(cr);
        // Flames licking up behind the letters.
        Rng rng(1301);
        for (int i = 0; i < 10; ++i) {
            const double x = 62 + i * 44 + rng.range(-8, 8);
            Kit::flame(cr, x, 64 + rng.range(-4, 4), rng.range(44, 62), Ink::hex(0xe8400c, 0.85),
                       Ink::hex(0xffb030, 0.9));
        }
        // A drop shadow: the same word 6 px lower with a wider outline. It has to precede the
        // gradient lettering, which covers all but its lower rim and fringe.
        Ink::label(cr, Font::Bebas, "CINDERHOLD", 260, 92, 124, Ink::hex(0x000000, 0.6),
                   Ink::hex(0x000000, 0.6), 9, 500);
        Ink::gradientLabel(cr, Font::Bebas, "CINDERHOLD", 260, 86, 124, Ink::hex(0xfff2b0),
                           Ink::hex(0xd8300a), Ink::hex(0x1a0804), 6, 500);
        // A scorched crack through the letters.
        cairo_save(cr);
        // Uses the colour of the letters' outline, so the line looks like a split in them rather
        // than a stroke on top.
        Ink::set(cr, Ink::hex(0x1a0804, 0.85));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 60, 70);
        cairo_line_to(cr, 140, 88);
        cairo_line_to(cr, 200, 80);
        cairo_line_to(cr, 270, 100);
        cairo_line_to(cr, 360, 86);
        cairo_line_to(cr, 470, 104);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
}

Image studioLogo() {
    return paintImage("LarkmoorLogo", 200, 60, [](cairo_t* cr) {
        // A lark in flight.
        cairo_save(cr);
        Ink::set(cr, Kit::bone(), 0.9);
        // One closed silhouette that starts and ends at the beak tip (8, 34). The ember dot
        // painted after it is the eye.
        cairo_move_to(cr, 8, 34);
        cairo_curve_to(cr, 18, 22, 30, 22, 38, 28);
        cairo_curve_to(cr, 42, 14, 52, 8, 62, 8);
        cairo_curve_to(cr, 54, 16, 50, 24, 48, 30);
        cairo_line_to(cr, 58, 30);
        cairo_line_to(cr, 50, 36);
        cairo_curve_to(cr, 40, 44, 22, 44, 8, 34);
        cairo_close_path(cr);
        cairo_fill(cr);
        Ink::set(cr, Kit::ember());
        cairo_arc(cr, 16, 32, 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        Ink::text(cr, Font::SpartanBold, "LARKMOOR", 68, 25, 26, 0, Kit::bone(), Ink::hex(0x000000, 0.6), 1.5,
                  128);
        // The spaces inside the string do the letter spacing, so the short second line comes out
        // nearly as wide as the name above it.
        Ink::text(cr, Font::Bebas, "W  O  R  K  S", 70, 47, 16, 0, Kit::ember(), Ink::hex(0x000000, 0.6), 1.2,
                  126);
    });
}

// The ranks badge: a small round trophy beside the Characters button, inside a padded frame centred 10 units
// below that button, so it never covers the Characters label.
Image ranks() {
    return paintImage("ButtonRanks", 384, 128, [](cairo_t* cr) {
        const double cx = 348, cy = 44;
        Ink::set(cr, Ink::hex(0x000000, 0.5));
        // Discs of radius 29, 25.5 and 20 are stacked on the shadow, and each leaves only a rim of
        // the one beneath. The outer gradient is light at the top and the inner one dark there, so
        // the middle looks sunken.
        cairo_arc(cr, cx, cy + 3, 29, 0, 2 * M_PI);
        cairo_fill(cr);
        Ink::set(cr, Kit::ink());
        cairo_arc(cr, cx, cy, 29, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 25.5, 0, 2 * M_PI);
        Kit::vertical(cr, cy - 26, cy + 26, Ink::hex(0x7d8791), Ink::hex(0x3b4249));
        cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
        Kit::vertical(cr, cy - 20, cy + 20, Ink::hex(0x30363b), Ink::hex(0x4a5258));
        Kit::trophy(cr, cx, cy - 1, 28, Kit::gold(), Kit::ink(), 1.8);
    });
}

// Draws the frame and calls figure once between the backdrop and the inner shadow, clipped to the
// rounded window. The callback must undo its own transforms, since the shadow's coordinates depend
// on the state it leaves.
void portraitFrame(cairo_t* cr, Rgba top, Rgba bottom, const std::function<void()>& figure) {
    Ink::roundedRect(cr, 3, 6, 138, 136, 22);
    Ink::set(cr, Ink::hex(0x000000, 0.5));
    cairo_fill(cr);
    Ink::roundedRect(cr, 2, 2, 140, 136, 22);
    Ink::set(cr, Kit::ink());
    cairo_fill(cr);
    Ink::roundedRect(cr, 6, 6, 132, 128, 18);
    Kit::vertical(cr, 6, 134, Ink::hex(0x9aa0a6), Ink::hex(0x3a4046));
    Ink::roundedRect(cr, 11, 11, 122, 118, 14);
    cairo_pattern_t* p = cairo_pattern_create_radial(72, 56, 10, 72, 70, 90);
    Ink::addStop(p, 0, top);
    Ink::addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    // Keeping the path lets the same rounded window serve as the clip below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    figure();
    // Gloss and inner shadow.
    Ink::roundedRect(cr, 11, 11, 122, 118, 14);
    Ink::set(cr, Ink::hex(0x000000, 0.5));
    // The line is centred on the clip's edge, so only its inner 3 px appear, as a shadow inside
    // the rim.
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the clip is lifted, because the gloss reaches x 8 to 136 and so also covers part
    // of the metal rim around the window.
    Ink::roundedRect(cr, 8, 8, 128, 50, 14);
    Ink::set(cr, Ink::hex(0xffffff, 0.1));
    cairo_fill(cr);
}

// Maps the figure's focus rectangle (in its own canvas) onto the portrait's window.
Image portrait(const std::string& name, Rgba top, Rgba bottom, void (*figure)(cairo_t*), double fx, double fy,
               double fw) {
    return paintImage(name, 144, 144, [=](cairo_t* cr) {
        portraitFrame(cr, top, bottom, [=]() {
            cairo_save(cr);
            // The focus width fw fills the 122 px window, so it must be above 0. Points are
            // shifted by the focus first, then scaled, then moved to the window. For the survivor,
            // 75 to 227 maps to 11 to 133 at a scale of about 0.8. The height follows from the 118
            // px window: about 147 units there.
            const double s = 122.0 / fw;
            cairo_translate(cr, 11, 11);
            cairo_scale(cr, s, s);
            cairo_translate(cr, -fx, -fy);
            figure(cr);
            cairo_restore(cr);
        });
    });
}

}  // namespace

AtlasArt drawAtlasMainMenu() {
    AtlasArt art{"AtlasMainMenu", {}};
    art.images.push_back(backdrop());
    // The large figures are painted in their canvases without scaling. The focus rectangles given
    // to portrait use the same coordinates, so redrawing a figure may call for a new crop.
    art.images.push_back(paintImage("Player", 300, 600, [](cairo_t* cr) { Figures::survivor(cr); }));
    art.images.push_back(paintImage("Exploder", 300, 340, [](cairo_t* cr) { Figures::martha(cr); }));
    art.images.push_back(paintImage("Brute", 340, 400, [](cairo_t* cr) { Figures::brute(cr); }));
    art.images.push_back(paintImage("Standard", 280, 360, [](cairo_t* cr) { Figures::walker(cr); }));
    art.images.push_back(paintImage("ButtonPlay", 240, 80, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 236, 76, "PLAY", ButtonStyle::Ember);
    }));
    art.images.push_back(paintImage("ButtonCharacters", 240, 64, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 236, 60, "CHARACTERS", ButtonStyle::Steel);
    }));
    art.images.push_back(ranks());
    art.images.push_back(studioLogo());
    art.images.push_back(logo());
    art.images.push_back(
        portrait("ButtonPlayer", Ink::hex(0xe8a040), Ink::hex(0x5a2a0a), Figures::survivor, 75, 34, 152));
    art.images.push_back(
        portrait("ButtonStandard", Ink::hex(0x6a90b0), Ink::hex(0x1a2a3a), Figures::walker, 10, 40, 240));
    art.images.push_back(
        portrait("ButtonBrute", Ink::hex(0xa0a8b0), Ink::hex(0x2a2e34), Figures::brute, 20, 30, 320));
    art.images.push_back(
        portrait("ButtonMartha", Ink::hex(0xb070c0), Ink::hex(0x2a0a34), Figures::martha, 10, 0, 300));
    art.images.push_back(
        portrait("ButtonSpore", Ink::hex(0xd86a40), Ink::hex(0x3a0a14), Figures::spore, 0, 0, 300));
    art.images.push_back(paintImage("ButtonDone", 200, 72, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 196, 68, "DONE", ButtonStyle::Ember);
    }));
    return art;
}

}  // namespace assetbake
