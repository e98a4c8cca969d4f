// The game-over panels (lost and won) with the captions of the five numbers, the high-score badge and
// buttons.
#include <cmath>
#include <string>

#include "BakeTypes.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake {

using namespace world;

namespace {

// The panel is 300 x 240 units centred on the screen (240, 160); the game draws the digits centred at x 240
// on the rows below (screen y 79, 94, 110, 125 and 146), so a row's pixel y is 240 + (screen y - 160) * 2.
constexpr double ROW_Y[5] = {78, 108, 140, 170, 212};
// The index ties this to ROW_Y, to the cases in rowIcon and to the loop in panel, so a row added,
// removed or moved has to change in all four.
constexpr const char* CAPTIONS[5] = {"WAVE", "KILLS", "NO DAMAGE ROUNDS", "PICKUPS", "RATING"};

// Draws the symbol for one row centred near (cx, cy). Row 4, the rating, is handled by default, so
// any other index would also get the star.
void rowIcon(cairo_t* cr, int row, double cx, double cy, Rgba accent) {
    const Rgba out = Kit::ink();
    switch (row) {
        case 0:
            Kit::flame(cr, cx, cy + 2, 26, accent, Kit::gold());
            break;
        case 1:
            Kit::skull(cr, cx, cy, 22, Kit::bone(), out, 1.5);
            break;
        case 2:
            Kit::shield(cr, cx, cy, 22, Ink::hex(0x5aa0d8), out, 1.5);
            break;
        case 3:
            Kit::crate(cr, cx, cy, 19, Ink::hex(0xb0803f), out, 1.5);
            break;
        default:
            Ink::star(cr, cx, cy, 15, 6.5, 5, 0);
            Ink::set(cr, out);
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The stroke keeps the path so the gradient can fill the same star. The fill then
            // covers the inner half of the 3 px line and leaves a 1.5 px outline.
            cairo_stroke_preserve(cr);
            Kit::vertical(cr, cy - 15, cy + 15, Ink::hex(0xfff2a0), Ink::hex(0xe29a12));
            break;
    }
}

// Both outcomes share one layout, and won only picks colours, heading and the icons beside it. The
// digit slots therefore match in the two images, and a moved slot moves in both.
Image panel(const std::string& name, bool won) {
    return paintImage(name, 600, 480, [won](cairo_t* cr) {
        const Rgba accent = won ? Kit::gold() : Ink::hex(0xd82a1e);
        Kit::panel(cr, 2, 2, 596, 476, accent);
        // Heading band.
        Ink::roundedRect(cr, 28, 24, 544, 40, 10);
        Ink::set(cr, won ? Ink::hex(0x3a2a06, 0.8) : Ink::hex(0x3a0806, 0.8));
        cairo_fill(cr);
        const std::string heading = won ? "YOU SURVIVED!" : "YOU DIED";
        Ink::gradientLabel(cr, Font::Bebas, heading, 300, 44, 42,
                           won ? Ink::hex(0xfff4b0) : Ink::hex(0xff9a80),
                           won ? Ink::hex(0xf0a010) : Ink::hex(0xc01810), Kit::ink(), 3);
        if (won) {
            Kit::trophy(cr, 72, 44, 30, Kit::gold(), Kit::ink(), 2);
            Kit::trophy(cr, 528, 44, 30, Kit::gold(), Kit::ink(), 2);
        } else {
            Kit::skull(cr, 72, 44, 28, Kit::bone(), Kit::ink(), 2);
            Kit::skull(cr, 528, 44, 28, Kit::bone(), Kit::ink(), 2);
        }
        // The rows: a strip with the caption on the left, a dark slot in the middle for the digits, an icon
        // right.
        for (int i = 0; i < 5; ++i) {
            const double y = ROW_Y[i];
            const bool rating = i == 4;
            // Strips are centred on the row's y. Row 3 covers 157 to 183 and the taller rating
            // strip 192 to 232, which leaves just the gap the divider at 189 to 192 needs.
            const double h = rating ? 40 : 26;
            Ink::roundedRect(cr, 34, y - h / 2, 532, h, 6);
            // White at very low alpha tints the panel instead of covering it. Rows 0 and 2 get
            // 0.05, rows 1 and 3 half of that, and the rating 0.07, so rows stay distinct without
            // lines.
            Ink::set(cr, Ink::hex(0xffffff, rating ? 0.07 : (i % 2 == 0 ? 0.05 : 0.025)));
            cairo_fill(cr);
            // The slot spans x 232 to 368, so its middle is 300, the panel centre on which the
            // digits are drawn. It is 2 px shorter than the strip at top and bottom.
            Ink::roundedRect(cr, 232, y - h / 2 + 2, 136, h - 4, 6);
            Ink::set(cr, Ink::hex(0x000000, 0.45));
            cairo_fill(cr);
            Ink::text(cr, Font::Bebas, CAPTIONS[i], 48, y, rating ? 30 : 22, 0.0,
                      rating ? Ink::mix(accent, Kit::bone(), 0.3) : Kit::bone(), Kit::ink(), 2, 176);
            rowIcon(cr, i, 536, y, accent);
            if (i == 3) {
                // Divider before the rating.
                cairo_rectangle(cr, 40, 189, 520, 2);
                Ink::set(cr, Ink::hex(0x000000, 0.7));
                cairo_fill(cr);
                cairo_rectangle(cr, 40, 191, 520, 1);
                Ink::set(cr, accent, 0.4);
                cairo_fill(cr);
            }
        }
        // A faint scorched emblem behind the badge and button area.
        Ink::glow(cr, 300, 330, 200, won ? Ink::hex(0xffc040, 0.08) : Ink::hex(0xff3010, 0.08));
        // Hazard strip along the bottom.
        Ink::roundedRect(cr, 26, 428, 548, 24, 6);
        // The rounded rectangle becomes the clip, which trims the band's square corners. Save and
        // restore confine it; otherwise anything drawn later would be cut to this strip too.
        cairo_save(cr);
        cairo_clip(cr);
        Kit::hazardBand(cr, 26, 428, 548, 24, 10);
        cairo_restore(cr);
    });
}

Image newHighScore() {
    return paintImage("NewHighScore", 240, 56, [](cairo_t* cr) {
        // A ribbon with folded tails.
        auto tail = [cr](double x, double dir) {
            // Only builds the path; the caller strokes and fills it. dir mirrors the shape: the
            // left tail runs from x = 30 out to 2 with its notch at 12, the right one from 210 to
            // 238 with its notch at 228.
            cairo_new_path(cr);
            cairo_move_to(cr, x, 16);
            cairo_line_to(cr, x + dir * 28, 16);
            cairo_line_to(cr, x + dir * 18, 32);
            cairo_line_to(cr, x + dir * 28, 48);
            cairo_line_to(cr, x, 48);
            cairo_close_path(cr);
        };
        for (double dir : {-1.0, 1.0}) {
            // The tails start 8 px inside the plate, which spans 22 to 218, so they have to be
            // painted before it for their inner ends to be hidden.
            tail(dir < 0 ? 30 : 210, dir);
            Ink::set(cr, Kit::ink());
            cairo_set_line_width(cr, 4);
            cairo_stroke_preserve(cr);
            Ink::set(cr, Ink::hex(0xb8700a));
            cairo_fill(cr);
        }
        Ink::roundedRect(cr, 22, 4, 196, 44, 8);
        Ink::set(cr, Kit::ink());
        cairo_fill(cr);
        // Inset by 3 px on each side, which leaves the dark plate beneath visible as a border.
        Ink::roundedRect(cr, 25, 7, 190, 38, 6);
        Kit::vertical(cr, 7, 45, Ink::hex(0xffe070), Ink::hex(0xe08a0c));
        Ink::roundedRect(cr, 28, 9, 184, 15, 5);
        Ink::set(cr, Ink::hex(0xffffff, 0.3));
        cairo_fill(cr);
        Ink::label(cr, Font::Bebas, "NEW HIGH SCORE!", 120, 26.5, 31, Ink::hex(0xffffff), Ink::hex(0x6a3000),
                   2.2, 170);
        for (double x : {12.0, 228.0}) {
            // Stars come last and sit at equal distances from the middle, x = 120, overlapping the
            // upper corners of the tails.
            Ink::star(cr, x, 12, 9, 4, 5, 0.2);
            Ink::set(cr, Kit::ink());
            cairo_set_line_width(cr, 2);
            cairo_stroke_preserve(cr);
            Ink::set(cr, Ink::hex(0xfff5c0));
            cairo_fill(cr);
        }
    });
}

}  // namespace

AtlasArt drawAtlasGameOver() {
    // The 164 x 60 buttons below start at (2, 2) on 168 x 64 canvases, which leaves a 2 px margin
    // all round.
    AtlasArt art{"AtlasGameOver", {}};
    art.images.push_back(panel("Container", false));
    art.images.push_back(panel("GameCompleteContainer", true));
    art.images.push_back(newHighScore());
    art.images.push_back(paintImage("ButtonQuit", 168, 64, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 164, 60, "QUIT", ButtonStyle::Steel);
    }));
    art.images.push_back(paintImage("ButtonNewGame", 168, 64, [](cairo_t* cr) {
        Kit::button(cr, 2, 2, 164, 60, "NEW GAME", ButtonStyle::Ember);
    }));
    return art;
}

}  // namespace assetbake
