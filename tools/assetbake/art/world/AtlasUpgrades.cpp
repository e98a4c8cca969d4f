// The upgrade shop: its full-screen backdrop with the row captions, the six upgrade icons, price tags and
// cell overlays, the coin and the three buttons.
#include <cmath>
#include <string>
#include <tuple>

#include "BakeTypes.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"
#include "art/world/ShopFrames.h"

namespace assetbake {

using namespace world;

namespace {

// The backdrop is 720 x 360 units centred on the screen's (240, 160): screen (x, y) is pixel (sx(x), sy(y)).
double sx(double x) {
    // Left edge: sx(-120) = 0; centre: sx(240) = 720; right edge: sx(600) = 1440. Use it for
    // positions only: a width is a difference of two results or the units times 2, because the
    // offset must not count.
    return (x + 120) * 2;
}
// As for x, with sy(-20) = 0, sy(160) = 360 and sy(340) = 720.
double sy(double y) {
    return (y + 20) * 2;
}

// Row centres in screen units, 48 apart, with the names below in the same order. The row number
// also picks the weapon drawn, so all three must change together.
constexpr double ROWS[3] = {86, 134, 182};
constexpr const char* ROW_NAMES[3] = {"PISTOL", "RIFLE", "SHOTGUN"};

Image backdrop() {
    return paintImage("Container", 1440, 720, [](cairo_t* cr) {
        // Dark workshop wall with big bolted plates.
        cairo_rectangle(cr, 0, 0, 1440, 720);
        Kit::vertical(cr, 0, 720, Ink::hex(0x1d1f22), Ink::hex(0x0e0f10));
        Rng rng(4242);
        // Plates at a pitch of 180 px fill 1440 x 720 exactly with 8 x 4. Each is 176 px, inset by
        // 2, which leaves 4 px gaps of the dark wall.
        for (int py = 0; py < 4; ++py) {
            for (int px = 0; px < 8; ++px) {
                const double x = px * 180 + 2, y = py * 180 + 2;
                cairo_rectangle(cr, x, y, 176, 176);
                Ink::set(cr, Ink::hex(rng.unit() < 0.5 ? 0x26292c : 0x222427, 1));
                cairo_fill(cr);
                cairo_rectangle(cr, x, y, 176, 2);
                Ink::set(cr, Ink::hex(0xffffff, 0.05));
                cairo_fill(cr);
                // Bolts sit 10 px in from each side of the 176 px plate, each over a slightly
                // larger shadow one pixel lower.
                for (double bx : {x + 10, x + 166}) {
                    for (double by : {y + 10, y + 166}) {
                        Ink::set(cr, Ink::hex(0x000000, 0.5));
                        cairo_arc(cr, bx, by + 1, 3.5, 0, 2 * M_PI);
                        cairo_fill(cr);
                        Ink::set(cr, Ink::hex(0x5a5e62));
                        cairo_arc(cr, bx, by, 3, 0, 2 * M_PI);
                        cairo_fill(cr);
                    }
                }
                // Rust and grime streaks.
                for (int k = 0; k < 3; ++k) {
                    // Centres stay inside the plate, but a glow of up to 60 px can spill over its
                    // edge. Plates drawn later are opaque and cover what spilled onto them.
                    Ink::glow(cr, x + rng.range(20, 156), y + rng.range(20, 156), rng.range(20, 60),
                              Ink::hex(rng.unit() < 0.5 ? 0x4a2a14 : 0x000000, rng.range(0.05, 0.14)));
                }
            }
        }
        // Vignette and a warm light over the counter.
        cairo_pattern_t* v = cairo_pattern_create_radial(720, 340, 200, 720, 360, 860);
        // Clear inside the 200 px inner circle. The corners lie about 805 px from the centre,
        // short of the outer 860, so they stay a little lighter than the full 0.75.
        Ink::addStop(v, 0, Ink::hex(0x000000, 0));
        Ink::addStop(v, 1, Ink::hex(0x000000, 0.75));
        cairo_set_source(cr, v);
        cairo_paint(cr);
        cairo_pattern_destroy(v);
        // Comes after the vignette, which would otherwise darken it.
        Ink::glow(cr, sx(240), sy(-10), 560, Ink::hex(0xff8a30, 0.10));

        // Header band with the title.
        Ink::roundedRect(cr, sx(36), sy(8), sx(343) - sx(36), 60, 10);
        Ink::set(cr, Ink::hex(0x000000, 0.55));
        cairo_fill(cr);
        Kit::hazardBand(cr, sx(44), sy(14), 60, 36, 9);
        // Subtracting the band's own 60 px makes it end at x 335, 8 units inside the header, as
        // the left one starts 8 units inside.
        Kit::hazardBand(cr, sx(335) - 60, sy(14), 60, 36, 9);
        Ink::gradientLabel(cr, Font::Bebas, "UPGRADE SHOP", sx(190), sy(23), 52, Ink::hex(0xffe2a0),
                           Ink::hex(0xff7a1a), Kit::ink(), 3.5);

        // The money plate beside the coin.
        const shop::Frame money = shop::MONEY_PLATE;
        // Frames are in screen units: the corner goes through sx and sy, the size is only doubled.
        Ink::roundedRect(cr, sx(money.left), sy(money.top), money.width() * 2, money.height() * 2, 22);
        Ink::set(cr, Ink::hex(0x000000, 0.65));
        cairo_fill(cr);
        // The fill used up the path, so the same outline is built again for the stroke.
        Ink::roundedRect(cr, sx(money.left), sy(money.top), money.width() * 2, money.height() * 2, 22);
        Ink::set(cr, Kit::gold(), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);

        // The grid panel: three weapon rows of eight cells.
        Kit::panel(cr, sx(31), sy(54), sx(347) - sx(31), sy(205) - sy(54), Kit::ember());
        for (int row = 0; row < 3; ++row) {
            const double y = ROWS[row];
            // Each band is 86 px, 43 units, high and starts 20 above the row's centre. With rows
            // 48 apart, 5 units of panel show between bands.
            Ink::roundedRect(cr, sx(38), sy(y - 20), sx(341.5) - sx(38), 86, 8);
            Ink::set(cr, Ink::hex(0x000000, row % 2 == 0 ? 0.32 : 0.22));
            cairo_fill(cr);
            // The row's weapon and its name.
            const Rgba steel = Ink::hex(0xc7ccd1);
            if (row == 0) {
                Kit::pistol(cr, sx(60), sy(y - 5), 40, steel, Kit::ink(), 2.2);
            } else if (row == 1) {
                Kit::rifle(cr, sx(60), sy(y - 5), 56, steel, Kit::ink(), 2.2);
            } else {
                Kit::shotgun(cr, sx(60), sy(y - 5), 58, Ink::hex(0xb89a74), Kit::ink(), 2.2);
            }
            Ink::label(cr, Font::Bebas, ROW_NAMES[row], sx(60), sy(y + 10), 20, Kit::bone(), Kit::ink(), 1.6,
                       58);
            // A socket under each cell's icon and a small arrow between neighbours: buy left to right.
            for (int col = 0; col < 8; ++col) {
                // Cells are 33 units or 66 px apart: the first is centred at x 94, the last at
                // 325. Icons placed over the sockets have to use the same spacing.
                const double cx = sx(94 + 33 * col), cy = sy(y);
                Ink::roundedRect(cr, cx - 29, cy - 29, 58, 58, 9);
                Ink::set(cr, Ink::hex(0x000000, 0.55));
                cairo_fill(cr);
                Ink::roundedRect(cr, cx - 29, cy - 29, 58, 58, 9);
                Ink::set(cr, Ink::hex(0xffffff, 0.08));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                // The gap between sockets runs from 29 to 37 px right of the centre, and the arrow
                // fills 33 to 37, so its tip touches the next socket. The last cell has no
                // neighbour and gets none.
                if (col < 7) {
                    cairo_move_to(cr, cx + 33, cy - 4);
                    cairo_line_to(cr, cx + 37, cy);
                    cairo_line_to(cr, cx + 33, cy + 4);
                    cairo_close_path(cr);
                    Ink::set(cr, Kit::ember(), 0.55);
                    cairo_fill(cr);
                }
            }
        }

        // The preview panel: the picture at (400, 100) with its price tag on its lower left, the name box
        // and Buy at (399, 179).
        const shop::Frame preview = shop::PREVIEW_PANEL;
        Kit::panel(cr, sx(preview.left), sy(preview.top), preview.width() * 2, preview.height() * 2,
                   Kit::gold());
        // A 132 px square, 66 units wide, with its middle exactly on (400, 100).
        Ink::roundedRect(cr, sx(400) - 66, sy(100) - 66, 132, 132, 14);
        Ink::set(cr, Ink::hex(0x000000, 0.5));
        cairo_fill(cr);
        Ink::glow(cr, sx(400), sy(100), 80, Ink::hex(0xffb040, 0.18));
        // The name box, round the name centred at x 368: it reaches over the panel's left rim, not past it.
        const shop::Frame name = shop::NAME_BOX;
        // The inset of 0.75 is half the border's 1.5 px, so the outer side of the stroke falls
        // exactly on the frame and not outside it.
        Ink::roundedRect(cr, sx(name.left) + 0.75, sy(name.top) + 0.75, name.width() * 2 - 1.5,
                         name.height() * 2 - 1.5, 6);
        Ink::set(cr, Kit::ink(), 0.95);
        // Keeps the path so that the border follows the very same outline.
        cairo_fill_preserve(cr);
        Ink::set(cr, Kit::gold(), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);

        // Floor strip under the buttons.
        cairo_rectangle(cr, 0, sy(282), 1440, 720 - sy(282));
        // The gradient's limits repeat the strip's own, y 604 to 720, so the full colour range
        // falls inside it.
        Kit::vertical(cr, sy(282), 720, Ink::hex(0x141516), Ink::hex(0x070707));
        Kit::hazardBand(cr, 0, sy(282), 1440, 12, 14);
    });
}

// A rounded tile with a coloured face; each upgrade icon draws its symbol on it.
void iconTile(cairo_t* cr, Rgba top, Rgba bottom) {
    // Three rounded boxes are stacked: a shadow shifted down, a dark body and the coloured face 4
    // px inside it. This covers what was there, so it must run before the symbol is drawn.
    Ink::roundedRect(cr, 3, 5, 114, 113, 18);
    Ink::set(cr, Ink::hex(0x000000, 0.5));
    cairo_fill(cr);
    Ink::roundedRect(cr, 2, 2, 116, 112, 18);
    Ink::set(cr, Kit::ink());
    cairo_fill(cr);
    Ink::roundedRect(cr, 6, 6, 108, 104, 14);
    Kit::vertical(cr, 6, 110, top, bottom);
    // Sunburst rays for punch.
    cairo_save(cr);
    Ink::roundedRect(cr, 6, 6, 108, 104, 14);
    // The rays and the gloss are cut to the face. The restore at the end lifts the clip; without
    // it, symbols reaching over the tile's rim would be cut too.
    cairo_clip(cr);
    // Twelve rays, 30 degrees apart. They are 100 px long while the face's farthest corner is
    // about 75 px away, so their ends are hidden by the clip.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 60, 58);
        cairo_line_to(cr, 60 + std::cos(a - 0.13) * 100, 58 + std::sin(a - 0.13) * 100);
        cairo_line_to(cr, 60 + std::cos(a + 0.13) * 100, 58 + std::sin(a + 0.13) * 100);
        cairo_close_path(cr);
    }
    Ink::set(cr, Ink::hex(0xffffff, 0.08));
    cairo_fill(cr);
    Ink::roundedRect(cr, 8, 8, 104, 40, 12);
    Ink::set(cr, Ink::hex(0xffffff, 0.16));
    cairo_fill(cr);
    cairo_restore(cr);
}

void plus(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    // The stroke empties the path, so this builds the cross afresh for each of the two passes.
    auto path = [&]() {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - s / 2, cy - s * 0.16, s, s * 0.32);
        cairo_rectangle(cr, cx - s * 0.16, cy - s / 2, s * 0.32, s);
    };
    path();
    Ink::set(cr, Kit::ink());
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first. The white fill then covers its inner half and the lines where the
    // two bars cross, which leaves an even 2.5 px rim.
    cairo_stroke(cr);
    path();
    Ink::set(cr, Ink::hex(0xffffff));
    cairo_fill(cr);
    cairo_restore(cr);
}

Image upgradeDamage() {
    return paintImage("UpgradeDamage", 120, 120, [](cairo_t* cr) {
        iconTile(cr, Ink::hex(0xf0463a), Ink::hex(0x7a0c0c));
        Ink::star(cr, 62, 60, 40, 20, 9, 0.1);
        Ink::set(cr, Kit::ink());
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The star stays in the path after its outline, and the gradient that follows fills it.
        cairo_stroke_preserve(cr);
        Kit::vertical(cr, 20, 100, Ink::hex(0xfff4a0), Ink::hex(0xff8a1a));
        Kit::bullet(cr, 56, 64, 58, 0.78);
        plus(cr, 92, 28, 26);
    });
}

Image upgradeRateOfFire() {
    return paintImage("UpgradeRateOfFire", 120, 120, [](cairo_t* cr) {
        iconTile(cr, Ink::hex(0xffa83a), Ink::hex(0x9a3c06));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            const double y = 36 + i * 22;
            // Each speed line is stroked dark at 9 px, then light at 4 on the same points, which
            // leaves 2.5 px of outline. Rows are 22 px apart and each starts 6 px further right.
            cairo_set_line_width(cr, 9);
            Ink::set(cr, Kit::ink(), 0.8);
            cairo_move_to(cr, 14 + i * 6, y);
            cairo_line_to(cr, 46 + i * 6, y);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 4);
            Ink::set(cr, Ink::hex(0xfff1c0));
            cairo_move_to(cr, 14 + i * 6, y);
            cairo_line_to(cr, 46 + i * 6, y);
            cairo_stroke(cr);
            Kit::bullet(cr, 70 + i * 6, y, 34, M_PI / 2);
        }
        plus(cr, 94, 92, 26);
    });
}

Image upgradeReload() {
    return paintImage("UpgradeReloadSpeed", 120, 120, [](cairo_t* cr) {
        iconTile(cr, Ink::hex(0x4ab0ff), Ink::hex(0x123a8a));
        // Circular arrow around a magazine.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The dark pass is 16 px wide and the white one 9, so a 3.5 px outline remains. The whole
        // dark shape must be finished first, or the head's outline would cut across the white
        // ring.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_set_line_width(cr, pass == 0 ? 16 : 9);
            Ink::set(cr, pass == 0 ? Kit::ink() : Ink::hex(0xffffff));
            // Sweeps 288 degrees from -63 to 225, which leaves a gap of 72 at the top left, since
            // y points down.
            cairo_arc(cr, 60, 60, 36, -M_PI * 0.35, M_PI * 1.25);
            cairo_stroke(cr);
            const double a = -M_PI * 0.35;
            // The head sits at the arc's start, about (76, 28); its corners are fixed offsets from
            // there, so they fit only this start angle.
            const double hx = 60 + std::cos(a) * 36, hy = 60 + std::sin(a) * 36;
            cairo_move_to(cr, hx - 16, hy - 8);
            cairo_line_to(cr, hx + 10, hy - 12);
            cairo_line_to(cr, hx + 2, hy + 14);
            cairo_close_path(cr);
            if (pass == 0) {
                cairo_set_line_width(cr, 7);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // Half of this 7 px stroke lies outside the head, which gives it the same 3.5 px
                // outline as the ring.
                cairo_stroke_preserve(cr);
            }
            cairo_fill(cr);
        }
        // The magazine.
        cairo_save(cr);
        // The magazine is drawn around its own centre and tilted there. The restore undoes both
        // the shift and the turn.
        cairo_translate(cr, 60, 62);
        cairo_rotate(cr, 0.2);
        Ink::roundedRect(cr, -11, -20, 22, 40, 4);
        Ink::set(cr, Kit::ink());
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        Kit::vertical(cr, -20, 20, Ink::hex(0x9aa3ab), Ink::hex(0x3b4249));
        // Drawn after the body, so the round covers the magazine's top edge at y -20.
        Kit::bullet(cr, 0, -22, 16, 0);
        cairo_restore(cr);
    });
}

Image upgradeHealth() {
    return paintImage("UpgradeHealth", 120, 120, [](cairo_t* cr) {
        iconTile(cr, Ink::hex(0xff7aa0), Ink::hex(0x8a1038));
        Kit::heart(cr, 58, 64, 74, true);
        plus(cr, 92, 28, 28);
    });
}

Image upgradeAmmo() {
    return paintImage("UpgradeAmmo", 120, 120, [](cairo_t* cr) {
        iconTile(cr, Ink::hex(0xffe05a), Ink::hex(0x9a6a06));
        // Bullets are 17 px apart, at x 30 to 81, and later ones overlap earlier ones where they
        // meet.
        for (int i = 0; i < 4; ++i) {
            Kit::bullet(cr, 30 + i * 17, 66, 56, 0);
        }
        plus(cr, 94, 26, 26);
    });
}

Image upgradeCritical() {
    return paintImage("UpgradeCritical", 120, 120, [](cairo_t* cr) {
        iconTile(cr, Ink::hex(0xc070ff), Ink::hex(0x40127a));
        // Dark at 12 px, then white at 6, leaves a 3 px outline around the ring and the ticks
        // together.
        for (int pass = 0; pass < 2; ++pass) {
            const Rgba c = pass == 0 ? Kit::ink() : Ink::hex(0xffffff);
            const double w = pass == 0 ? 12 : 6;
            Ink::set(cr, c);
            cairo_set_line_width(cr, w);
            cairo_arc(cr, 60, 60, 32, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Ticks run from radius 20 to 46 and cross the ring at 32, leaving the middle open for
            // the dot.
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                cairo_move_to(cr, 60 + std::cos(a) * 20, 60 + std::sin(a) * 20);
                cairo_line_to(cr, 60 + std::cos(a) * 46, 60 + std::sin(a) * 46);
            }
            cairo_stroke(cr);
        }
        Ink::set(cr, Kit::ink());
        cairo_arc(cr, 60, 60, 10, 0, 2 * M_PI);
        cairo_fill(cr);
        Ink::set(cr, Ink::hex(0xff3a2a));
        cairo_arc(cr, 60, 60, 7, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

// The price tag. The game centres the price 20 units left of and 19 units above the tag image's centre, in
// a grid cell at half size and in the preview at full size. The tag is drawn there, in the top-left corner
// of a padded 66 x 52 unit frame: 26 x 14 units, just round a three-digit price, so that in the grid it
// stays inside its cell (33 units on screen, the price 10 units left of its middle) and in the preview it
// keeps to the picture's lower-left corner.
Image costTag(const std::string& name, bool grey) {
    return paintImage(name, 132, 104, [grey](cairo_t* cr) {
        const double x = 1, y = 1, w = 50, h = 26, r = 5, point = 4;
        // Builds the tag's outline shrunk by i pixels. The right corners keep their centres and
        // lose i from their radius of 5, so i must stay below 5. The left point moves in faster,
        // by 1.4 i, because its edges are slanted.
        auto shape = [&](double i) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + point + i * 0.6, y + i);
            cairo_line_to(cr, x + w - r, y + i);
            cairo_arc(cr, x + w - r, y + r, r - i, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r - i, 0, M_PI / 2);
            cairo_line_to(cr, x + point + i * 0.6, y + h - i);
            cairo_line_to(cr, x + i * 1.4, y + h / 2);
            cairo_close_path(cr);
        };
        shape(0);
        Ink::set(cr, Kit::ink());
        cairo_fill(cr);
        // Two pixels in from the dark shape, which stays visible as a border.
        shape(2);
        if (grey) {
            Kit::vertical(cr, y, y + h, Ink::hex(0x6a6e72), Ink::hex(0x3a3d40));
        } else {
            Kit::vertical(cr, y, y + h, Ink::hex(0xb8401a), Ink::hex(0x5a1606));
        }
        shape(3.5);
        Ink::set(cr, grey ? Ink::hex(0x9a9ea2, 0.5) : Ink::hex(0xffb070, 0.55));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
}

Image selectedFrame() {
    return paintImage("UpgradeSelected", 132, 132, [](cairo_t* cr) {
        // The 8 px glow is centred 4 px from the image's edge, so it covers 0 to 8 and just fits.
        // A wider stroke or a larger box would be cut off.
        Ink::roundedRect(cr, 4, 4, 124, 124, 20);
        Ink::set(cr, Ink::hex(0xffc040, 0.35));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        Ink::roundedRect(cr, 4, 4, 124, 124, 20);
        Ink::set(cr, Ink::hex(0xfff2b0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Corner brackets.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int pass = 0; pass < 2; ++pass) {
            Ink::set(cr, pass == 0 ? Kit::ink() : Kit::gold());
            cairo_set_line_width(cr, pass == 0 ? 9 : 5);
            // Each entry is a corner and the directions leading inwards from it. The one at (127,
            // 5) with -1 and 1 runs from (127, 31) through the corner to (101, 5).
            for (auto [cx, cy, dx, dy] :
                 {std::tuple{5.0, 5.0, 1.0, 1.0}, std::tuple{127.0, 5.0, -1.0, 1.0},
                  std::tuple{5.0, 127.0, 1.0, -1.0}, std::tuple{127.0, 127.0, -1.0, -1.0}}) {
                cairo_move_to(cr, cx, cy + dy * 26);
                cairo_line_to(cr, cx, cy);
                cairo_line_to(cr, cx + dx * 26, cy);
            }
            cairo_stroke(cr);
        }
    });
}

Image greyVeil() {
    return paintImage("UpgradeGrey", 120, 120, [](cairo_t* cr) {
        // The same box as the dark body in iconTile, so the veil covers a tile exactly when both
        // images are placed alike.
        Ink::roundedRect(cr, 2, 2, 116, 112, 18);
        Ink::set(cr, Ink::hex(0x1a1b1d, 0.72));
        cairo_fill(cr);
        // Padlock.
        cairo_set_line_width(cr, 12);
        Ink::set(cr, Kit::ink());
        // With y pointing down, the angles from pi to 2 pi give the upper half of the circle. The
        // line after it is the right leg, and the separate piece is the left one.
        cairo_arc(cr, 60, 52, 18, M_PI, 2 * M_PI);
        cairo_line_to(cr, 78, 62);
        cairo_move_to(cr, 42, 62);
        cairo_line_to(cr, 42, 52);
        cairo_stroke(cr);
        // The same shackle again at half the width, which leaves 3 px of dark outline on each
        // side.
        cairo_set_line_width(cr, 6);
        Ink::set(cr, Ink::hex(0xb8bcc0));
        cairo_arc(cr, 60, 52, 18, M_PI, 2 * M_PI);
        cairo_line_to(cr, 78, 62);
        cairo_move_to(cr, 42, 62);
        cairo_line_to(cr, 42, 52);
        cairo_stroke(cr);
        // The body starts at y 58 and the legs end at 62, so drawing it afterwards hides their
        // ends.
        Ink::roundedRect(cr, 34, 58, 52, 38, 6);
        Ink::set(cr, Kit::ink());
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        Kit::vertical(cr, 58, 96, Ink::hex(0xd0d3d6), Ink::hex(0x6a6e72));
        Ink::set(cr, Kit::ink());
        cairo_arc(cr, 60, 72, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, 58, 72, 4, 12);
        cairo_fill(cr);
    });
}

Image purchased() {
    return paintImage("UpgradePurchased", 48, 48, [](cairo_t* cr) {
        Ink::set(cr, Ink::hex(0x000000, 0.45));
        // The shadow sits 1.5 px lower and ends at y 46.5, still inside the 48 px image.
        cairo_arc(cr, 24, 25.5, 21, 0, 2 * M_PI);
        cairo_fill(cr);
        Ink::set(cr, Kit::ink());
        cairo_arc(cr, 24, 24, 21, 0, 2 * M_PI);
        cairo_fill(cr);
        // This circle is only a path here; the gradient on the next line fills it and leaves a 3
        // px dark rim.
        cairo_arc(cr, 24, 24, 18, 0, 2 * M_PI);
        Kit::vertical(cr, 6, 42, Ink::hex(0x9af04a), Ink::hex(0x2e8a10));
        Kit::check(cr, 24, 25, 26, Ink::hex(0xffffff), Kit::ink(), 1.8);
    });
}

}  // namespace

AtlasArt drawAtlasUpgrades() {
    AtlasArt art{"AtlasUpgrades", {}};
    art.images.push_back(backdrop());
    art.images.push_back(paintImage("Coin", 32, 32, [](cairo_t* cr) { Kit::coin(cr, 16, 16, 14.5); }));
    art.images.push_back(paintImage("ButtonBuy", 160, 64, [](cairo_t* cr) {
        // The button is inset by 2 px on every side of its image, as are the two below.
        Kit::button(cr, 2, 2, 156, 60, "BUY", ButtonStyle::Toxic);
    }));
    art.images.push_back(paintImage("ButtonReset", 160, 64, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 156, 60, "RESET", ButtonStyle::Steel);
    }));
    art.images.push_back(paintImage("ButtonFight", 200, 72, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 196, 68, "FIGHT!", ButtonStyle::Blood);
    }));
    art.images.push_back(upgradeDamage());
    art.images.push_back(upgradeRateOfFire());
    art.images.push_back(upgradeReload());
    art.images.push_back(upgradeHealth());
    art.images.push_back(upgradeAmmo());
    art.images.push_back(upgradeCritical());
    art.images.push_back(costTag("CostContainer", false));
    // Both tags come from the same shape and differ only in colour, so one can replace the other
    // without the price moving.
    art.images.push_back(costTag("CostContainerGrey", true));
    art.images.push_back(selectedFrame());
    art.images.push_back(greyVeil());
    art.images.push_back(purchased());
    return art;
}

}  // namespace assetbake
