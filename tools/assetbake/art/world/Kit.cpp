/*
 * Paints buttons, panels, warning stripes, coins, hearts, weapons and small icons straight into a
 * Cairo context, sized from the arguments. Layers go down back to front, so the order of fills and
 * strokes is the picture: a later layer hides part of the one before. Icons built from several
 * overlapping pieces go through silhouette, which outlines and shades them as one body; some then
 * add detail in the same scaled units. Gradients are created, set as the source, used and released
 * on the spot, the plain two-colour ones through vertical. The code leans on Cairo keeping the
 * current path across save and restore, and on fill and stroke clearing it.
 */
#include "art/world/Kit.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace assetbake::world {

namespace {

struct Pt {
    double x, y;
};

// Adds one closed piece to the current path without painting it, so several calls can share a
// single fill or stroke. cairo_new_sub_path drops the current point, which makes the first
// cairo_line_to act as a move; without it a line would run in from the previous piece.
void polygon(cairo_t* cr, std::initializer_list<Pt> pts) {
    cairo_new_sub_path(cr);
    for (const Pt& p : pts) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// Draws a shape built by 'build' (in a local box of boxW units wide, centred on (cx, cy) with boxH height)
// as a silhouette: a thick outline pass under a fill pass, so overlapping pieces share one outline.
void silhouette(cairo_t* cr, double cx, double cy, double width, double boxW, double boxH,
                const std::function<void()>& build, Rgba body, Rgba outline, double lw) {
    // One scale serves both axes, so width alone sets the size and the height follows from the
    // box. A width of 200 with a 100 by 66 box gives s = 2, a height of 132 and a top left corner
    // at (cx - 100, cy - 66).
    const double s = width / boxW;
    // Runs 'build' inside the scaled box and then restores. The path survives the restore because
    // it is not part of Cairo's saved state, so the stroke width and the gradient below are in the
    // caller's units and lw does not grow with the icon. As 'build' runs once for each pass, it
    // should only add to the path, not paint.
    auto path = [&]() {
        cairo_save(cr);
        cairo_translate(cr, cx - width / 2, cy - boxH * s / 2);
        cairo_scale(cr, s, s);
        cairo_new_path(cr);
        build();
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A zero or negative lw gives a shape with no outline.
    if (lw > 0) {
        path();
        Ink::set(cr, outline);
        // The stroke is centred on the edge and the fill pass covers its inner half, so doubling
        // the width leaves lw showing outside. Edges where pieces overlap lie under the fill and
        // vanish.
        cairo_set_line_width(cr, lw * 2);
        cairo_stroke(cr);
    }
    // The stroke cleared the path, so it is built again for the fill.
    path();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - boxH * s / 2, 0, cy + boxH * s / 2);
    Ink::addStop(p, 0, Ink::shade(body, 1.25));
    Ink::addStop(p, 0.45, body);
    Ink::addStop(p, 1, Ink::shade(body, 0.6));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as its source, so ours can be dropped
    // here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Five base colours for each style. The button code derives the rest: the bottom colour is
// darkened for the side lip and the screws, and the top colour is lightened for the screws'
// glints.
struct ButtonColours {
    Rgba top, bottom, rim, text, textOutline;
};

ButtonColours coloursOf(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Ember:
            return {Ink::hex(0xffa033), Ink::hex(0xd9420f), Ink::hex(0x3a1206), Ink::hex(0xfff6e6),
                    Ink::hex(0x5a1a06)};
        case ButtonStyle::Steel:
            return {Ink::hex(0x7d8791), Ink::hex(0x3b4249), Ink::hex(0x121518), Ink::hex(0xf2f2ee),
                    Ink::hex(0x15181b)};
        case ButtonStyle::Blood:
            return {Ink::hex(0xe2403a), Ink::hex(0x86100f), Ink::hex(0x2a0404), Ink::hex(0xfff0ea),
                    Ink::hex(0x3e0505)};
        case ButtonStyle::Toxic:
            return {Ink::hex(0xb8e04a), Ink::hex(0x4f8a16), Ink::hex(0x142406), Ink::hex(0xfbffef),
                    Ink::hex(0x1f3a08)};
    }
    // A style with no case above ends up here and gets value-initialised colours.
    return {};
}

}  // namespace

// Fills the current path with a gradient from y0 to y1. These need not match the shape's own
// extent; beyond them Cairo repeats the end colours. With 'preserve' the path stays for a further
// step, such as the clip in panel. There is no save here, so the gradient is still the context's
// source on return and callers must set their next colour themselves.
void Kit::vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    Ink::addStop(p, 0, top);
    Ink::addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

// Stacks shadow, rim, lip, face, gloss, screws and label inside the w by h box. With h = 100 the
// shadow depth is 7, the body is 92 high (y to y + 92) and the shadow runs on to y + 100, so the
// whole button, shadow included, stays within its height.
void Kit::button(cairo_t* cr, double x, double y, double w, double h, const std::string& label, ButtonStyle s,
                 double labelSize) {
    const ButtonColours c = coloursOf(s);
    const double r = h * 0.28;
    const double sh = h * 0.07;  // drop shadow depth
    cairo_save(cr);
    // Shadow under the button.
    Ink::roundedRect(cr, x + 1, y + sh + 1, w - 2, h - sh - 1, r);
    Ink::set(cr, Ink::hex(0x000000, 0.45));
    cairo_fill(cr);
    const double bh = h - sh - 1;
    // Dark rim.
    Ink::roundedRect(cr, x, y, w, bh, r);
    Ink::set(cr, c.rim);
    cairo_fill(cr);
    // Lower lip (the button's side).
    const double in = std::max(2.0, h * 0.05);
    Ink::roundedRect(cr, x + in, y + in, w - 2 * in, bh - 2 * in, r - in);
    Ink::set(cr, Ink::shade(c.bottom, 0.62));
    cairo_fill(cr);
    // Face.
    Ink::roundedRect(cr, x + in, y + in, w - 2 * in, bh - 2 * in - h * 0.07, r - in);
    // The face is h * 0.07 shorter than the lip painted just before, which leaves a strip of the
    // lip visible as the button's thickness. For h = 100 the lip spans y + 5 to y + 87 and the
    // face stops at y + 80. The gradient runs to the end of the lip, so the face stops a little
    // short of the full bottom colour.
    vertical(cr, y + in, y + bh - in, c.top, c.bottom);
    // Gloss over the upper half.
    Ink::roundedRect(cr, x + in * 2.2, y + in * 1.6, w - in * 4.4, (bh - 2 * in) * 0.42, (r - in) * 0.8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + in, 0, y + in + bh * 0.45);
    Ink::addStop(g, 0, Ink::hex(0xffffff, 0.42));
    Ink::addStop(g, 1, Ink::hex(0xffffff, 0.04));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Small corner screws for a made-of-metal feel.
    const double sr = h * 0.045;
    // Only buttons wider than 1.6 times their height get screws; on squarer ones they would crowd
    // the label.
    if (w > h * 1.6) {
        for (double sx : {x + in + r * 0.55, x + w - in - r * 0.55}) {
            Ink::set(cr, Ink::shade(c.bottom, 0.5), 0.8);
            cairo_arc(cr, sx, y + bh * 0.5 - h * 0.03, sr * 1.2, 0, 2 * M_PI);
            cairo_fill(cr);
            Ink::set(cr, Ink::shade(c.top, 1.3), 0.9);
            cairo_arc(cr, sx - sr * 0.3, y + bh * 0.5 - h * 0.03 - sr * 0.3, sr * 0.55, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Label.
    if (!label.empty()) {
        // A labelSize of zero or less means automatic: about two thirds of the body height, so
        // 60.7 for h = 100. In both cases 72% of the button's width is passed as the limit for the
        // lettering.
        const double size = labelSize > 0 ? labelSize : bh * 0.66;
        // Middle of the face, not of the whole button, so that the lip and the shadow do not pull
        // the text down.
        const double cy = y + in + (bh - 2 * in - h * 0.07) / 2;
        // First pass is a translucent black copy set 3.5% of the height lower, which acts as the
        // drop shadow of the real lettering painted next.
        Ink::label(cr, Font::Bebas, label, x + w / 2, cy + h * 0.035, size, Ink::hex(0x000000, 0.35),
                   Ink::hex(0x000000, 0.35), size * 0.06, w * 0.72);
        Ink::label(cr, Font::Bebas, label, x + w / 2, cy, size, c.text, c.textOutline, size * 0.06, w * 0.72);
    }
    cairo_restore(cr);
}

// The dark disc is larger and sits lower, so a crescent of it shows below the metal disc as a
// contact shadow, down to cy + 1.4 * r. The gradient's bright spot is up and to the left, which
// suggests light from that side. The context's source is left changed.
void Kit::rivet(cairo_t* cr, double cx, double cy, double r) {
    Ink::set(cr, Ink::hex(0x0c0b0a, 0.8));
    cairo_arc(cr, cx, cy + r * 0.3, r * 1.1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    Ink::addStop(p, 0, Ink::hex(0xd8d4cc));
    Ink::addStop(p, 1, Ink::hex(0x4b4a47));
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Paints the dark base over the whole band, then the bright stripes in one fill. The stripe width
// must be positive, since it is also the step of the loop. The current path should be empty on
// entry: cairo_rectangle adds to it, and leftovers would enlarge the clip.
void Kit::hazardBand(cairo_t* cr, double x, double y, double w, double h, double stripe) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Ink::set(cr, Ink::hex(0x1a1612));
    cairo_paint(cr);
    Ink::set(cr, Ink::hex(0xe8a21c));
    // Each stripe moves right by h while rising by h, so it leans at 45 degrees. Starting at x - h
    // puts the first stripe's top at x, which covers the left corner; the clip cuts off what
    // sticks out. Stepping by two stripe widths leaves dark gaps as wide as the stripes.
    for (double sx = x - h; sx < x + w + h; sx += stripe * 2) {
        polygon(cr, {{sx, y + h}, {sx + h, y}, {sx + h + stripe, y}, {sx + stripe, y + h}});
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void Kit::panel(cairo_t* cr, double x, double y, double w, double h, Rgba trim) {
    const double r = std::min(w, h) * 0.07;
    cairo_save(cr);
    // Outer shadow and metal frame.
    Ink::roundedRect(cr, x, y, w, h, r);
    Ink::set(cr, Ink::hex(0x050404, 0.9));
    cairo_fill(cr);
    // Unit for the insets and line widths of the frame, never below 4. A 400 by 300 panel gives f
    // = 9: the metal starts 3.15 in, the trim 9.9 in and the plate 13.95 in, so about 4 units of
    // trim stay visible between frame and plate.
    const double f = std::max(4.0, std::min(w, h) * 0.03);
    Ink::roundedRect(cr, x + f * 0.35, y + f * 0.35, w - f * 0.7, h - f * 0.7, r * 0.9);
    vertical(cr, y, y + h, Ink::hex(0x5b5f63), Ink::hex(0x24272a));
    // Trim line.
    Ink::roundedRect(cr, x + f * 1.1, y + f * 1.1, w - f * 2.2, h - f * 2.2, r * 0.75);
    Ink::set(cr, trim);
    cairo_fill(cr);
    // Inner plate.
    const double i = f * 1.55;
    Ink::roundedRect(cr, x + i, y + i, w - 2 * i, h - 2 * i, r * 0.6);
    // The path is kept because it becomes the clip for the brushing, glow and inner shadow that
    // follow.
    vertical(cr, y + i, y + h - i, Ink::hex(0x2c2f33), Ink::hex(0x17191b), true);
    cairo_save(cr);
    cairo_clip(cr);
    // Faint brushed lines and a soft top light.
    Rng rng(static_cast<std::uint32_t>(w * 131 + h * 7));
    cairo_set_line_width(cr, 1);
    for (double ly = y + i; ly < y + h - i; ly += 3) {
        Ink::set(cr, Ink::hex(0xffffff, rng.range(0.0, 0.025)));
        cairo_move_to(cr, x, ly + 0.5);
        cairo_line_to(cr, x + w, ly + 0.5);
        cairo_stroke(cr);
    }
    Ink::glow(cr, x + w / 2, y + i, w * 0.55, Ink::hex(0xffffff, 0.07));
    // Inner shadow along the edges.
    Ink::roundedRect(cr, x + i, y + i, w - 2 * i, h - 2 * i, r * 0.6);
    Ink::set(cr, Ink::hex(0x000000, 0.55));
    // The stroke is centred on the plate's edge and the clip hides its outer half, so a shadow f *
    // 0.6 wide falls inward only, 5.4 units for f = 9.
    cairo_set_line_width(cr, f * 1.2);
    cairo_stroke(cr);
    // Lifts the clip to the plate; the highlight below lies out on the frame and would be cut away
    // otherwise.
    cairo_restore(cr);
    // Highlight on the frame's top edge.
    Ink::roundedRect(cr, x + f * 0.6, y + f * 0.6, w - f * 1.2, h - f * 1.2, r * 0.85);
    Ink::set(cr, Ink::hex(0xffffff, 0.12));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Rivets come last so no shading dulls them. Their centres are 2.9 * f from the panel's edges
    // and the plate begins at 1.55 * f, so they sit on the plate near its corners.
    const double rr = f * 0.55;
    for (auto [px, py] :
         {std::pair{x + f * 2.9, y + f * 2.9}, std::pair{x + w - f * 2.9, y + f * 2.9},
          std::pair{x + f * 2.9, y + h - f * 2.9}, std::pair{x + w - f * 2.9, y + h - f * 2.9}}) {
        rivet(cr, px, py, rr);
    }
    cairo_restore(cr);
}

// Three discs: dark rim, gold ring and inner face at 100%, 88% and 66% of the radius.
void Kit::coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    Ink::set(cr, Ink::hex(0x3b2204));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    const double rr = r * 0.88;
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - rr, cy - rr, cx + rr, cy + rr);
    Ink::addStop(p, 0, Ink::hex(0xfff0a0));
    Ink::addStop(p, 0.45, Ink::hex(0xffc531));
    Ink::addStop(p, 1, Ink::hex(0xb86a0a));
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Inner face, a shade deeper.
    const double ir = r * 0.66;
    // Same diagonal as the ring's gradient but running dark to light, which makes the face look
    // sunk into the coin. The variable can be reused because the first pattern has been released.
    p = cairo_pattern_create_linear(cx - ir, cy - ir, cx + ir, cy + ir);
    Ink::addStop(p, 0, Ink::hex(0xc97d0e));
    Ink::addStop(p, 1, Ink::hex(0xffd45a));
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, ir, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Below a radius of 6 the mark would be only a few pixels across, so it is left out.
    if (r >= 6) {
        // Embossed cinder mark.
        flame(cr, cx, cy + r * 0.04, r * 0.95, Ink::hex(0x8a4a05), Ink::hex(0xffe27a));
    }
    // Glint.
    Ink::set(cr, Ink::hex(0xffffff, 0.75));
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.42, r * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Adds the outline without painting it, from the bottom point up the left side to the dip between
// the lobes, then down the mirrored right side. Edits to one half need the same change with
// opposite x signs in the other. It does not clear an existing path, so the caller must start from
// an empty one.
void Kit::heartPath(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - w * 0.3, cy + s * 0.2, cx - w * 1.02, cy + s * 0.02, cx - w * 0.98,
                   cy - s * 0.16);
    cairo_curve_to(cr, cx - w * 0.96, cy - s * 0.42, cx - w * 0.2, cy - s * 0.5, cx, cy - s * 0.22);
    cairo_curve_to(cr, cx + w * 0.2, cy - s * 0.5, cx + w * 0.96, cy - s * 0.42, cx + w * 0.98,
                   cy - s * 0.16);
    cairo_curve_to(cr, cx + w * 1.02, cy + s * 0.02, cx + w * 0.3, cy + s * 0.2, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

void Kit::heart(cairo_t* cr, double cx, double cy, double size, bool full) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    heartPath(cr, cx, cy, size * 0.92);
    Ink::set(cr, Ink::hex(0x140606, full ? 1.0 : 0.85));
    cairo_set_line_width(cr, size * 0.12);
    // Keeps the path for the fill that follows in either branch. That fill covers the inner half
    // of the stroke, leaving a border of about 6% of the size.
    cairo_stroke_preserve(cr);
    if (full) {
        cairo_pattern_t* p =
            cairo_pattern_create_radial(cx - size * 0.15, cy - size * 0.15, size * 0.05, cx, cy, size * 0.55);
        Ink::addStop(p, 0, Ink::hex(0xff6a5a));
        Ink::addStop(p, 0.6, Ink::hex(0xe0191d));
        Ink::addStop(p, 1, Ink::hex(0x8a0710));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        Ink::set(cr, Ink::hex(0xffffff, 0.8));
        cairo_save(cr);
        cairo_translate(cr, cx - size * 0.22, cy - size * 0.14);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, size * 0.1, 0, 2 * M_PI);
        // Restoring before the fill is harmless to the shape: the arc's points were already
        // transformed when added, so the glint stays a tilted, flattened ellipse.
        cairo_restore(cr);
        cairo_fill(cr);
    } else {
        Kit::vertical(cr, cy - size / 2, cy + size / 2, Ink::hex(0x3a3334, 0.9), Ink::hex(0x1d1819, 0.9));
        // The gradient fill cleared the path, so this smaller heart stands alone. It darkens the
        // middle to make the slot look hollow.
        heartPath(cr, cx, cy, size * 0.52);
        Ink::set(cr, Ink::hex(0x000000, 0.35));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Kit::pistol(cairo_t* cr, double cx, double cy, double width, Rgba body, Rgba outline, double lw) {
    // The pieces are listed clockwise. Under Cairo's default winding rule overlaps such as grip
    // and frame then add up; a piece listed the other way round would cut a hole where it overlaps
    // another.
    silhouette(
        cr, cx, cy, width, 100, 66,
        [cr]() {
            polygon(cr, {{4, 6}, {96, 6}, {98, 10}, {98, 24}, {4, 24}});      // slide
            polygon(cr, {{8, 24}, {70, 24}, {70, 30}, {8, 30}});              // frame
            polygon(cr, {{10, 28}, {36, 28}, {32, 62}, {10, 62}, {6, 56}});   // grip
            polygon(cr, {{34, 30}, {56, 30}, {54, 42}, {44, 44}, {38, 40}});  // guard
            polygon(cr, {{84, 2}, {92, 2}, {92, 6}, {84, 6}});                // front sight
        },
        body, outline, lw);
    // Slide serrations.
    cairo_save(cr);
    const double s = width / 100;
    // Repeats silhouette's mapping by hand, 33 being half of the 66 unit box height, so the
    // grooves land on the slide. Changing the box or the slide means changing these numbers too:
    // the grooves run from x 12 to 28 and y 9 to 21, inside a slide that spans y 6 to 24.
    const double ox = cx - width / 2, oy = cy - 33 * s;
    Ink::set(cr, Ink::shade(body, 0.45), 0.9);
    // Line width scales with the gun but stops at 0.8, reached at a width of 50, so grooves on
    // small icons do not fade out.
    cairo_set_line_width(cr, std::max(0.8, s * 1.6));
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, ox + (12 + i * 4) * s, oy + 9 * s);
        cairo_line_to(cr, ox + (12 + i * 4) * s, oy + 21 * s);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Same clockwise listing as in pistol, which keeps the overlapping pieces solid. The box is 100 by
// 40, so the drawing is 0.4 times as high as it is wide.
void Kit::rifle(cairo_t* cr, double cx, double cy, double width, Rgba body, Rgba outline, double lw) {
    silhouette(
        cr, cx, cy, width, 100, 40,
        [cr]() {
            polygon(cr, {{1, 11}, {22, 9}, {23, 23}, {3, 29}});     // stock
            polygon(cr, {{20, 10}, {62, 10}, {62, 21}, {20, 21}});  // receiver
            polygon(cr, {{58, 11}, {84, 11}, {84, 19}, {58, 19}});  // handguard
            polygon(cr, {{84, 13}, {99, 13}, {99, 16}, {84, 16}});  // barrel
            polygon(cr, {{40, 20}, {50, 20}, {55, 36}, {46, 38}});  // magazine
            polygon(cr, {{25, 20}, {33, 20}, {30, 33}, {23, 33}});  // grip
            polygon(cr, {{34, 5}, {50, 5}, {50, 10}, {34, 10}});    // sight rail
            polygon(cr, {{92, 8}, {95, 8}, {95, 13}, {92, 13}});    // front post
        },
        body, outline, lw);
}

void Kit::shotgun(cairo_t* cr, double cx, double cy, double width, Rgba body, Rgba outline, double lw) {
    silhouette(
        cr, cx, cy, width, 100, 34,
        [cr]() {
            polygon(cr, {{1, 10}, {26, 12}, {28, 22}, {2, 28}});              // stock
            polygon(cr, {{24, 11}, {46, 11}, {46, 22}, {30, 22}, {26, 24}});  // receiver
            polygon(cr, {{44, 11}, {99, 11}, {99, 15}, {44, 15}});            // barrel
            polygon(cr, {{46, 16}, {92, 16}, {92, 19}, {46, 19}});            // tube
            polygon(cr, {{56, 15}, {80, 15}, {81, 23}, {56, 23}});            // pump
            polygon(cr, {{30, 21}, {37, 21}, {36, 28}, {31, 28}});            // trigger
        },
        body, outline, lw);
    cairo_save(cr);
    const double s = width / 100;
    // Same mapping as in pistol, with 17 as half of this box's 34 units. The five grooves at x 60
    // to 78 stay on the pump, which spans 56 to about 80.
    const double ox = cx - width / 2, oy = cy - 17 * s;
    Ink::set(cr, Ink::shade(body, 0.45), 0.9);
    cairo_set_line_width(cr, std::max(0.8, s * 1.2));
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, ox + (60 + i * 4.5) * s, oy + 16.5 * s);
        cairo_line_to(cr, ox + (60 + i * 4.5) * s, oy + 22 * s);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Works around the origin after moving and turning the context, so angle 0 points the tip up and
// positive radians turn it clockwise on screen. For a height of 100 the body is 36 wide and runs
// from y -50 to 50.
void Kit::bullet(cairo_t* cr, double cx, double cy, double height, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double w = height * 0.36;
    const double h = height;
    auto shape = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -w / 2, h * 0.5);
        cairo_line_to(cr, -w / 2, -h * 0.12);
        cairo_curve_to(cr, -w / 2, -h * 0.35, -w * 0.2, -h * 0.5, 0, -h * 0.5);
        cairo_curve_to(cr, w * 0.2, -h * 0.5, w / 2, -h * 0.35, w / 2, -h * 0.12);
        cairo_line_to(cr, w / 2, h * 0.5);
        cairo_close_path(cr);
    };
    shape();
    Ink::set(cr, Kit::ink());
    cairo_set_line_width(cr, h * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Casing.
    cairo_rectangle(cr, -w / 2, -h * 0.08, w, h * 0.58);
    cairo_pattern_t* p = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    Ink::addStop(p, 0, Ink::hex(0xa0660f));
    Ink::addStop(p, 0.35, Ink::hex(0xffdc6e));
    Ink::addStop(p, 1, Ink::hex(0x8a520a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Copper tip.
    cairo_save(cr);
    shape();
    // The copper is painted as a plain rectangle and the clip gives it the curved nose. The
    // rectangle ends at -h + 0.92 * h = -0.08 * h, exactly where the casing begins.
    cairo_clip(cr);
    cairo_rectangle(cr, -w, -h, w * 2, h * 0.92);
    p = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    Ink::addStop(p, 0, Ink::hex(0x8c3b14));
    Ink::addStop(p, 0.35, Ink::hex(0xf39a5f));
    Ink::addStop(p, 1, Ink::hex(0x6d2a0c));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    Ink::set(cr, Ink::hex(0x5a3606));
    cairo_rectangle(cr, -w / 2, h * 0.36, w, h * 0.06);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Kit::bolt(cairo_t* cr, double cx, double cy, double s, Rgba fill, Rgba outline, double lw) {
    // A box 62 wide and 100 high drawn at s * 0.62 gives a scale of s / 100, so s is the bolt's
    // height.
    silhouette(
        cr, cx, cy, s * 0.62, 62, 100,
        [cr]() {
            polygon(cr, {{40, 0}, {6, 56}, {28, 56}, {18, 100}, {58, 38}, {35, 38}, {50, 0}});
        },
        fill, outline, lw);
}

void Kit::skull(cairo_t* cr, double cx, double cy, double s, Rgba fill, Rgba outline, double lw) {
    cairo_save(cr);
    auto path = [&]() {
        cairo_new_path(cr);
        // The arc runs 234 degrees over the top, leaving the bottom open for the straight jaw
        // lines that close the shape.
        cairo_arc(cr, cx, cy - s * 0.08, s * 0.4, M_PI * 0.85, M_PI * 2.15);
        cairo_line_to(cr, cx + s * 0.26, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.22, cy + s * 0.46);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.46);
        cairo_line_to(cr, cx - s * 0.26, cy + s * 0.28);
        cairo_close_path(cr);
    };
    path();
    Ink::set(cr, outline);
    cairo_set_line_width(cr, lw * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path();
    Kit::vertical(cr, cy - s / 2, cy + s / 2, Ink::shade(fill, 1.15), Ink::shade(fill, 0.75));
    // The gradient fill replaced the source, so the outline colour is set again; eyes, nose and
    // teeth all use it.
    Ink::set(cr, outline);
    for (double ex : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + ex * s * 0.17, cy - s * 0.02);
        cairo_scale(cr, 1, 1.15);
        cairo_arc(cr, 0, 0, s * 0.12, 0, 2 * M_PI);
        // Undoes the stretch before filling, while the path keeps its oval form.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    polygon(cr, {{cx, cy + s * 0.12}, {cx - s * 0.06, cy + s * 0.24}, {cx + s * 0.06, cy + s * 0.24}});
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.04));
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.09, cy + s * 0.33);
        cairo_line_to(cr, cx + i * s * 0.09, cy + s * 0.46);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Kit::check(cairo_t* cr, double cx, double cy, double s, Rgba fill, Rgba outline, double lw) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto path = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.36, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
    };
    path();
    Ink::set(cr, outline);
    // An open line has no inside to fill, so the tick is stroked twice, wide and then narrow. With
    // s = 100 and lw = 3 that is 26 under 20, which leaves 3 units of outline on each side, round
    // caps included.
    cairo_set_line_width(cr, s * 0.2 + lw * 2);
    cairo_stroke(cr);
    path();
    Ink::set(cr, fill);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Kit::flame(cairo_t* cr, double cx, double cy, double s, Rgba outer, Rgba inner) {
    cairo_save(cr);
    // Builds one tongue: k scales it and dx shifts it sideways. The base height also depends on k
    // so the small tongue sits inside the large one. For s = 100 the outer runs from cy + 34 up to
    // cy - 41, the inner (k = 0.55) from about cy + 14 up to cy - 27.
    auto tongue = [&](double k, double dx) {
        cairo_new_path(cr);
        const double h = s * 0.5 * k, w = s * 0.3 * k;
        const double bx = cx + dx, by = cy + s * 0.34 * k - s * 0.1 * (1 - k);
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx - w * 1.2, by, bx - w * 1.1, by - h * 0.7, bx - w * 0.2, by - h * 1.2);
        cairo_curve_to(cr, bx - w * 0.1, by - h * 0.7, bx + w * 0.4, by - h * 0.9, bx + w * 0.35,
                       by - h * 1.5);
        cairo_curve_to(cr, bx + w * 1.3, by - h * 0.8, bx + w * 1.2, by, bx, by);
        cairo_close_path(cr);
    };
    tongue(1.0, 0);
    Ink::set(cr, outer);
    cairo_fill(cr);
    tongue(0.55, s * 0.02);
    Ink::set(cr, inner);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Kit::trophy(cairo_t* cr, double cx, double cy, double s, Rgba fill, Rgba outline, double lw) {
    silhouette(
        cr, cx, cy, s, 100, 100,
        [cr]() {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 22, 8);
            cairo_line_to(cr, 78, 8);
            cairo_curve_to(cr, 78, 40, 68, 56, 50, 58);
            cairo_curve_to(cr, 32, 56, 22, 40, 22, 8);
            cairo_close_path(cr);
            polygon(cr, {{44, 56}, {56, 56}, {58, 74}, {42, 74}});
            polygon(cr, {{30, 74}, {70, 74}, {74, 92}, {26, 92}});
            // Closing the base left a current point, and cairo_arc would draw a line from it to
            // the handle; a new sub-path prevents that.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 20, 26, 12, M_PI * 0.5, M_PI * 1.5);
            cairo_line_to(cr, 24, 14);
            cairo_line_to(cr, 24, 36);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 80, 26, 12, M_PI * 0.5, -M_PI * 0.5);
            cairo_line_to(cr, 76, 14);
            cairo_line_to(cr, 76, 36);
            cairo_close_path(cr);
        },
        fill, outline, lw);
}

void Kit::shield(cairo_t* cr, double cx, double cy, double s, Rgba fill, Rgba outline, double lw) {
    // The 84 by 100 box at s * 0.84 makes s the full box height. The outline mirrors about x = 42,
    // so the two sides must be edited together.
    silhouette(
        cr, cx, cy, s * 0.84, 84, 100,
        [cr]() {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 42, 2);
            cairo_curve_to(cr, 56, 12, 70, 14, 82, 14);
            cairo_curve_to(cr, 82, 60, 66, 84, 42, 98);
            cairo_curve_to(cr, 18, 84, 2, 60, 2, 14);
            cairo_curve_to(cr, 14, 14, 28, 12, 42, 2);
            cairo_close_path(cr);
        },
        fill, outline, lw);
}

void Kit::crate(cairo_t* cr, double cx, double cy, double s, Rgba fill, Rgba outline, double lw) {
    silhouette(
        cr, cx, cy, s, 100, 100,
        [cr]() {
            polygon(cr, {{6, 6}, {94, 6}, {94, 94}, {6, 94}});
        },
        fill, outline, lw);
    cairo_save(cr);
    Ink::set(cr, outline, 0.8);
    cairo_set_line_width(cr, s * 0.07);
    // Frame and diagonal form one path with a single stroke, so the translucent colour does not
    // darken where they meet. With the line's half width the frame reaches 0.355 * s from the
    // centre, inside the body's 0.44 * s.
    cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.32, s * 0.64, s * 0.64);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.32);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Kit::speaker(cairo_t* cr, double cx, double cy, double s, Rgba fill) {
    cairo_save(cr);
    Ink::set(cr, fill);
    polygon(cr, {{cx - s * 0.45, cy - s * 0.15},
                 {cx - s * 0.22, cy - s * 0.15},
                 {cx + s * 0.05, cy - s * 0.4},
                 {cx + s * 0.05, cy + s * 0.4},
                 {cx - s * 0.22, cy + s * 0.15},
                 {cx - s * 0.45, cy + s * 0.15}});
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {0.22, 0.4}) {
        cairo_arc(cr, cx + s * 0.05, cy, s * r, -0.8, 0.8);
        // Stroked inside the loop on purpose: with the first arc still in the path, cairo_arc
        // would join the second to it with a line.
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Kit::note(cairo_t* cr, double cx, double cy, double s, Rgba fill) {
    cairo_save(cr);
    Ink::set(cr, fill);
    for (double dx : {-0.28, 0.22}) {
        cairo_save(cr);
        cairo_translate(cr, cx + dx * s, cy + s * 0.28);
        cairo_rotate(cr, -0.4);
        // The circle is widened first and tilted afterwards, because Cairo applies the latest
        // transform to the points first. Swapping the two calls would skew the note head.
        cairo_scale(cr, 1.3, 1);
        cairo_arc(cr, 0, 0, s * 0.13, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Both stems and the beam are a single outline: up the left stem, along the slanted top, down
    // the right stem and back along the inside. Each stem is 0.07 * s thick.
    polygon(cr, {{cx - s * 0.16, cy + s * 0.26},
                 {cx - s * 0.16, cy - s * 0.34},
                 {cx + s * 0.4, cy - s * 0.46},
                 {cx + s * 0.4, cy + s * 0.16},
                 {cx + s * 0.33, cy + s * 0.16},
                 {cx + s * 0.33, cy - s * 0.26},
                 {cx - s * 0.09, cy - s * 0.17},
                 {cx - s * 0.09, cy + s * 0.26}});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetbake::world
