// The battle's heads-up display: bars, hearts, the weapon box, the coin counter and the power-up badges.
#include <cmath>

#include "BakeTypes.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake {

using namespace world;

namespace {

// The bottom bar; the top bar is the same image flipped, so its outer (lower) edge is the darkest.
Image overlayBottom() {
    // The image's top edge is the side that faces the playfield, so the gradient thickens from
    // half opaque at y 0 to 0.88 at y 64 and the trim sits in the first few rows.
    return paintImage("OverlayBottom", 1440, 64, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1440, 64);
        Kit::vertical(cr, 0, 64, Ink::hex(0x100c0a, 0.5), Ink::hex(0x0a0807, 0.88));
        // Scuffed texture: short faint horizontal scratches.
        Rng rng(77);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < 260; ++i) {
            // Position and length come from one generator with a constant seed, followed by one
            // draw for opacity. An extra draw anywhere in the loop would move all later scratches.
            // A scratch starting near x 1440 simply runs off the canvas.
            const double x = rng.range(0, 1440), y = rng.range(8, 62), l = rng.range(6, 40);
            Ink::set(cr, Ink::hex(0xffffff, rng.range(0.015, 0.05)));
            cairo_move_to(cr, x, y + 0.5);
            cairo_line_to(cr, x + l, y + 0.5);
            cairo_stroke(cr);
        }
        // Inner trim: a dark line and an ember line, broken into segments like welded plates.
        cairo_rectangle(cr, 0, 0, 1440, 3);
        Ink::set(cr, Ink::hex(0x000000, 0.7));
        cairo_fill(cr);
        for (int seg = 0; seg < 12; ++seg) {
            // Twelve plates of 120 px fill the 1440 px width. Plate 0 spans 3 to 117 and plate 1
            // spans 123 to 237, so the 6 px left between them reads as a seam.
            const double x0 = seg * 120 + 3, x1 = seg * 120 + 117;
            cairo_rectangle(cr, x0, 3, x1 - x0, 3);
            Ink::set(cr, Kit::ember(), 0.85);
            cairo_fill(cr);
            cairo_rectangle(cr, x0, 6, x1 - x0, 1);
            Ink::set(cr, Ink::hex(0xffd9a0, 0.25));
            cairo_fill(cr);
            Kit::rivet(cr, seg * 120 + 60, 14, 2.2);
        }
    });
}

// The tab hanging from the top bar that holds the hearts.
Image overlayTop() {
    return paintImage("OverlayTop", 400, 112, [](cairo_t* cr) {
        // Leaves a closed path for the caller to fill or clip, mirrored about x 200. With inset 2
        // and bottom 70 the right side slopes from (398, 0) to (354, 56), curves to (332, 70), and
        // the left side repeats this from 68 back to 2.
        auto tab = [cr](double inset, double bottom) {
            cairo_new_path(cr);
            cairo_move_to(cr, inset, 0);
            cairo_line_to(cr, 400 - inset, 0);
            cairo_line_to(cr, 400 - inset - 44, bottom - 14);
            cairo_curve_to(cr, 400 - inset - 48, bottom - 3, 400 - inset - 54, bottom, 400 - inset - 66,
                           bottom);
            cairo_line_to(cr, inset + 66, bottom);
            cairo_curve_to(cr, inset + 54, bottom, inset + 48, bottom - 3, inset + 44, bottom - 14);
            cairo_close_path(cr);
        };
        // Shadow, rim, ember trim, plate.
        cairo_save(cr);
        // The offset applies to the shadow alone; without the restore below, the rim and all that
        // follows would also sit 4 px lower.
        cairo_translate(cr, 0, 4);
        tab(2, 70);
        Ink::set(cr, Ink::hex(0x000000, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
        tab(2, 70);
        Ink::set(cr, Ink::hex(0x0b0908));
        cairo_fill(cr);
        // Each smaller tab covers the middle of the one before, so what stays visible is a 4 px
        // dark rim and then an ember line, 4 px in from the sides and 5 px at the bottom.
        tab(6, 66);
        Ink::set(cr, Kit::ember());
        cairo_fill(cr);
        tab(10, 61);
        Kit::vertical(cr, 0, 61, Ink::hex(0x2a2d31), Ink::hex(0x141517));
        // The plate outline is built again because clipping needs a path of its own. The clip
        // keeps the 400 px wide hazard band, the dark line and the glow from spilling over the
        // sloped trim.
        tab(10, 61);
        cairo_save(cr);
        cairo_clip(cr);
        Kit::hazardBand(cr, 0, 50, 400, 11, 9);
        cairo_rectangle(cr, 0, 48, 400, 2);
        Ink::set(cr, Ink::hex(0x000000, 0.8));
        cairo_fill(cr);
        Ink::glow(cr, 200, 0, 190, Ink::hex(0xff8a2a, 0.10));
        cairo_restore(cr);
        // Heart sockets: a soft dark well behind the row.
        Ink::roundedRect(cr, 112, 8, 176, 40, 14);
        Ink::set(cr, Ink::hex(0x000000, 0.35));
        cairo_fill(cr);
        Kit::rivet(cr, 64, 12, 3);
        Kit::rivet(cr, 336, 12, 3);
    });
}

Image pauseButton() {
    return paintImage("ButtonPause", 48, 48, [](cairo_t* cr) {
        Ink::set(cr, Ink::hex(0x000000, 0.5));
        // Shifted 1.5 px down, the shadow disc ends at y 47.5, just inside the 48 px canvas.
        cairo_arc(cr, 24, 25.5, 22, 0, 2 * M_PI);
        cairo_fill(cr);
        Ink::set(cr, Ink::hex(0x0d0b0a));
        cairo_arc(cr, 24, 24, 22, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 24, 24, 19.5, 0, 2 * M_PI);
        Kit::vertical(cr, 4, 44, Ink::hex(0x8a939c), Ink::hex(0x3a4046));
        cairo_arc(cr, 24, 24, 15.5, 0, 2 * M_PI);
        // The inner disc runs from dark to light, the reverse of the ring around it, which makes
        // the middle look pressed in.
        Kit::vertical(cr, 8, 40, Ink::hex(0x3a4046), Ink::hex(0x60686f));
        for (double x : {17.0, 26.0}) {
            Ink::roundedRect(cr, x, 14, 6, 20, 1.5);
            Ink::set(cr, Kit::ink());
            cairo_set_line_width(cr, 2.5);
            // The path is kept so that the bone fill can cover the inner half of the stroke,
            // leaving a 1.25 px outline. The bars span 17 to 23 and 26 to 32, so their outlines
            // stay 0.5 px apart.
            cairo_stroke_preserve(cr);
            Ink::set(cr, Kit::bone());
            cairo_fill(cr);
        }
    });
}

Image tile() {
    return paintImage("Container", 92, 60, [](cairo_t* cr) {
        Ink::roundedRect(cr, 1, 2, 90, 57, 9);
        Ink::set(cr, Ink::hex(0x000000, 0.45));
        cairo_fill(cr);
        Ink::roundedRect(cr, 1, 1, 90, 56, 9);
        Ink::set(cr, Ink::hex(0x0b0a09, 0.95));
        cairo_fill(cr);
        Ink::roundedRect(cr, 3, 3, 86, 52, 7);
        // Gradient limits match the rectangle: top 3 and height 52 give 55. The same holds for the
        // well below, 6 to 52, so a resized rectangle needs its gradient limits changed too.
        Kit::vertical(cr, 3, 55, Ink::hex(0x4a5056, 0.92), Ink::hex(0x1e2124, 0.92));
        Ink::roundedRect(cr, 6, 6, 80, 46, 5);
        Kit::vertical(cr, 6, 52, Ink::hex(0x15171a, 0.9), Ink::hex(0x25292d, 0.9));
        cairo_rectangle(cr, 10, 48, 72, 2);
        Ink::set(cr, Kit::ember(), 0.7);
        cairo_fill(cr);
    });
}

Image weaponIcon(const std::string& name, int kind) {
    return paintImage(name, 80, 40, [kind](cairo_t* cr) {
        const Rgba steel = Ink::hex(0xc7ccd1);
        const Rgba out = Ink::hex(0x0b0a09);
        // Any kind other than 0 or 1 draws the shotgun; the callers in this file pass 0, 1 and 2.
        if (kind == 0) {
            Kit::pistol(cr, 40, 20, 52, steel, out, 2.2);
        } else if (kind == 1) {
            Kit::rifle(cr, 40, 20, 76, steel, out, 2.2);
        } else {
            Kit::shotgun(cr, 40, 20, 77, Ink::hex(0xb89a74), out, 2.2);
        }
    });
}

Image badge(const std::string& name, bool speed) {
    return paintImage(name, 64, 48, [speed](cairo_t* cr) {
        const Rgba top = speed ? Ink::hex(0x5fe3ff) : Ink::hex(0xffb23a);
        const Rgba bottom = speed ? Ink::hex(0x1271b8) : Ink::hex(0xd2360c);
        // A pennant-shaped badge pointing left, into the screen.
        auto shape = [cr](double i) {
            // The tip moves in by 1.4 times the inset so that the border keeps a similar thickness
            // along the slanted sides. An inset of 2.5 puts the tip at x 5.5 and the right edge at
            // 59.5.
            cairo_new_path(cr);
            cairo_move_to(cr, 2 + i * 1.4, 24);
            cairo_line_to(cr, 14 + i, 3 + i);
            cairo_line_to(cr, 62 - i, 3 + i);
            cairo_line_to(cr, 62 - i, 43 - i);
            cairo_line_to(cr, 14 + i, 43 - i);
            cairo_close_path(cr);
        };
        cairo_save(cr);
        cairo_translate(cr, 0, 2);
        shape(0);
        Ink::set(cr, Ink::hex(0x000000, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
        shape(0);
        Ink::set(cr, Kit::ink());
        cairo_fill(cr);
        shape(2.5);
        Kit::vertical(cr, 3, 43, top, bottom);
        // The face is outlined once more to clip the gloss strip, which would otherwise brighten
        // the ink rim and the empty corners beside the tip.
        shape(2.5);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 3, 64, 17);
        Ink::set(cr, Ink::hex(0xffffff, 0.22));
        cairo_fill(cr);
        cairo_restore(cr);
        if (speed) {
            // Speed lines behind a bolt.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 3);
            Ink::set(cr, Ink::hex(0xffffff, 0.85));
            // Each pair holds a height and a start x. The middle line starts 4 px further left
            // than its neighbours, and each is 12 px long before the round caps.
            for (auto [y, x0] : {std::pair{15.0, 18.0}, std::pair{23.0, 14.0}, std::pair{31.0, 18.0}}) {
                cairo_move_to(cr, x0, y);
                cairo_line_to(cr, x0 + 12, y);
            }
            cairo_stroke(cr);
            Kit::bolt(cr, 44, 23, 34, Ink::hex(0xfff36a), Kit::ink(), 2);
        } else {
            // Twin rounds and a flame: double fire, no ammunition spent.
            Kit::flame(cr, 40, 25, 40, Ink::hex(0xffe066, 0.9), Ink::hex(0xffffff, 0.9));
            Kit::bullet(cr, 30, 24, 24, 0.3);
            Kit::bullet(cr, 44, 24, 24, 0.3);
            // Drawn last so that the text stays readable over the flame and the rounds.
            Ink::label(cr, Font::Bebas, "2X", 21, 34, 17, Ink::hex(0xffffff), Kit::ink(), 1.6);
        }
    });
}

// The optional speech bubble behind the survivor's quip; its tail points down to the survivor.
Image speech() {
    return paintImage("Speech", 192, 80, [](cairo_t* cr) {
        auto shape = [cr]() {
            // Bubble and tail are two sub-paths that overlap between y 38 and 43. Under cairo's
            // default winding rule the overlap stays filled as long as both run the same way
            // round; the tail runs clockwise on screen.
            cairo_new_path(cr);
            Ink::roundedRect(cr, 14, 3, 174, 40, 17);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 98, 38);
            cairo_line_to(cr, 84, 77);
            cairo_line_to(cr, 72, 38);
            cairo_close_path(cr);
        };
        shape();
        Ink::set(cr, Kit::ink(), 0.9);
        cairo_set_line_width(cr, 6);
        // The tail tip is at y 77 and the stroke reaches 3 px beyond it, to the canvas edge at 80.
        // A mitred join on so sharp a corner would be cut off there.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Filling after the stroke covers its inner half and mutes the lines where bubble and tail
        // cross, so the two read as one outline.
        shape();
        Kit::vertical(cr, 4, 76, Ink::hex(0xfffaf0, 0.92), Ink::hex(0xe3d6c2, 0.92));
    });
}

}  // namespace

// Gathers the images under their names, which are distinct within this atlas; the shop atlas has a
// "Container" of its own.
AtlasArt drawAtlasUIBattle() {
    AtlasArt art{"AtlasUIBattle", {}};
    art.images.push_back(overlayBottom());
    art.images.push_back(overlayTop());
    // Empty and full hearts share size and centre and differ in the final flag alone, so swapping
    // one for the other does not shift the row.
    art.images.push_back(
        paintImage("HealthEmpty", 32, 32, [](cairo_t* cr) { Kit::heart(cr, 16, 17, 29, false); }));
    art.images.push_back(
        paintImage("HealthFull", 32, 32, [](cairo_t* cr) { Kit::heart(cr, 16, 17, 29, true); }));
    art.images.push_back(pauseButton());
    art.images.push_back(paintImage("Points", 32, 32, [](cairo_t* cr) { Kit::coin(cr, 16, 16, 14.5); }));
    art.images.push_back(tile());
    art.images.push_back(weaponIcon("WeaponPistol", 0));
    art.images.push_back(weaponIcon("WeaponRifle", 1));
    art.images.push_back(weaponIcon("WeaponShotgun", 2));
    art.images.push_back(paintImage("Ammo", 16, 32, [](cairo_t* cr) { Kit::bullet(cr, 8, 16, 28, 0); }));
    art.images.push_back(badge("PowerupSpeed", true));
    art.images.push_back(badge("PowerupTurbo", false));
    art.images.push_back(speech());
    return art;
}

}  // namespace assetbake
