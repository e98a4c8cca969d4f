// Battle effects: tracers, wave banners, the hurt flash, labels, coins, blood bursts, shockwaves and blasts.
#include <cmath>
#include <string>

#include "BakeTypes.h"
#include "art/world/Gore.h"
#include "art/world/Ink.h"
#include "art/world/Kit.h"

namespace assetbake {

using namespace world;

namespace {

// A streak whose right edge is the shot's head: bright there, thinning and fading to the left.
Image tracer() {
    return paintImage("Tracer", 24, 4, [](cairo_t* cr) {
        // The gradient spans the full 24 px, so the colour peaks exactly at the right edge.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 24, 0);
        Ink::addStop(p, 0, Ink::hex(0xff7a1a, 0));
        Ink::addStop(p, 0.6, Ink::hex(0xffb040, 0.5));
        Ink::addStop(p, 1, Ink::hex(0xffe9a0, 0.95));
        cairo_set_source(cr, p);
        // The body is 1 px high at the tail and 4 px at the head.
        cairo_move_to(cr, 0, 1.5);
        cairo_line_to(cr, 24, 0);
        cairo_line_to(cr, 24, 4);
        cairo_line_to(cr, 0, 2.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        p = cairo_pattern_create_linear(0, 0, 24, 0);
        // The white core stays clear up to 0.3 of the width, x = 7.2, while its rectangle starts
        // at 6, so its left end doesn't show.
        Ink::addStop(p, 0.3, Ink::hex(0xffffff, 0));
        Ink::addStop(p, 1, Ink::hex(0xffffff, 1));
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 6, 1.3, 18, 1.4);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
}

// A wave banner: a torn ember stripe with bold lettering over it.
Image banner(const std::string& name, const std::string& text, Rgba top, Rgba bottom, Rgba stripe) {
    return paintImage(name, 256, 64, [text, top, bottom, stripe](cairo_t* cr) {
        // The seed comes from the text's length: 8 letters give 7816 and 13 give 12701. Two texts
        // of equal length would get the same torn edge.
        Rng rng(static_cast<std::uint32_t>(text.size() * 977));
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 18);
        // The top edge runs left to right and the bottom edge back again, so the outline closes
        // without crossing itself. The jitter keeps them in y 11 to 17 and 47 to 53, so they can't
        // meet.
        for (double x = 8; x <= 248; x += 8) {
            cairo_line_to(cr, x, 14 + rng.range(-3, 3));
        }
        for (double x = 248; x >= 8; x -= 8) {
            cairo_line_to(cr, x, 50 + rng.range(-3, 3));
        }
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 256, 0);
        // The stripe fades in over the first 15 percent of the width, about 38 px, and out over
        // the last, which hides the straight cut at both ends.
        Ink::addStop(p, 0, stripe, 0);
        Ink::addStop(p, 0.15, stripe, 0.85);
        Ink::addStop(p, 0.85, stripe, 0.85);
        Ink::addStop(p, 1, stripe, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        Ink::gradientLabel(cr, Font::Bebas, text, 128, 33, 48, top, bottom, Kit::ink(), 3.2, 236);
    });
}

Image red() {
    return paintImage("Red", 24, 24, [](cairo_t* cr) {
        Ink::set(cr, Ink::hex(0xd0140e));
        // Paint covers the whole surface without a path, so the tile has no soft or transparent
        // border.
        cairo_paint(cr);
    });
}

Image criticalHit() {
    return paintImage("CriticalHit", 96, 32, [](cairo_t* cr) {
        Ink::star(cr, 48, 16, 22, 10, 10, 0.15);
        Ink::set(cr, Ink::hex(0xff3a10, 0.55));
        cairo_fill(cr);
        Ink::gradientLabel(cr, Font::Bebas, "CRITICAL!", 48, 16.5, 27, Ink::hex(0xfff6a0), Ink::hex(0xff8a10),
                           Ink::hex(0x4a0a02), 2.4, 88);
    });
}

Image bloodMist() {
    return paintImage("BloodMist", 96, 96, [](cairo_t* cr) {
        Rng rng(811);
        Gore::mist(cr, rng, 48, 48, 44, Ink::hex(0x9a0c10, 0.55));
    });
}

Image explosion() {
    return paintImage("Explosion", 96, 96, [](cairo_t* cr) {
        Rng rng(823);
        Gore::burst(cr, rng, 48, 48, 46, Gore::blood());
    });
}

// A ring: strongest at its rim, thinning towards the centre.
void ring(cairo_t* cr, double c, double r, Rgba rim, Rgba inner, double width) {
    // The gradient's stops are fractions of r, and c serves as both x and y, so the target image
    // must be square.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
    Ink::addStop(p, 0, inner, 0);
    // The inner stop needs width below 0.625, or its position turns negative. For width 0.16 and r
    // = 47 the stops fall at radii of about 35, 43.2, 45.5 and 47.
    Ink::addStop(p, 1 - width * 1.6, inner, 0.25);
    Ink::addStop(p, 1 - width * 0.5, rim);
    Ink::addStop(p, 1 - width * 0.2, Ink::shade(rim, 1.4));
    // The rim fades to nothing exactly at r, so the edge of the filled circle doesn't show.
    Ink::addStop(p, 1, rim, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

Image shockwave() {
    return paintImage("Shockwave", 96, 96, [](cairo_t* cr) {
        ring(cr, 48, 47, Ink::hex(0xffe8d0, 0.85), Ink::hex(0xffffff, 0.3), 0.16);
    });
}

// The spray released by the spawner, pointing along +x.
Image spawnSpray() {
    return paintImage("SpawnSpray0", 64, 32, [](cairo_t* cr) {
        Rng rng(839);
        const GorePalette p = Gore::blood();
        for (int i = 0; i < 22; ++i) {
            // One number sets how far a drop has flown, its spread and its shrinking. At t = 0.1
            // it sits at x 9.6, within 1.2 px of the axis; at t = 1 it sits at x 60, within 12 px,
            // at 0.4 of its drawn size.
            const double t = rng.range(0.1, 1.0);
            const double x = 4 + t * 56, y = 16 + rng.range(-1, 1) * t * 12;
            const double r = (1.0 - t * 0.6) * rng.range(1.2, 3.2);
            Ink::set(cr, rng.unit() < 0.5 ? p.dark : p.mid);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 64, 0);
        Ink::addStop(g, 0, Ink::hex(0xb01018, 0.8));
        Ink::addStop(g, 1, Ink::hex(0xb01018, 0));
        cairo_set_source(cr, g);
        // The jet widens from 4 px at the nozzle to 26 px at the far end and lies over the drops.
        // It fades out to the right, so the drops there stay visible.
        cairo_move_to(cr, 2, 14);
        cairo_curve_to(cr, 24, 12, 44, 4, 62, 3);
        cairo_line_to(cr, 62, 29);
        cairo_curve_to(cr, 44, 28, 24, 20, 2, 18);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
}

// The nuke's two images grow to many times their size on the floor (the flash to 6, the wave to 20), where
// one pixel becomes a block of several units. Both are drawn inside a transparent margin of this many pixels,
// which the atlas keeps: if a blast reached the edge of the drawn image, the image's straight edges would cut
// it when scaled up.
constexpr double BLAST_MARGIN = 2;

// Takes the finished image by value and returns it marked, so it can wrap a paintImage call
// directly.
Image keepingMargin(Image image) {
    image.keepMargin = true;
    return image;
}

Image nukeCore() {
    return keepingMargin(paintImage("Nuke0", 96, 96, [](cairo_t* cr) {
        // With c = 48 the radius is 46. The last gradient stop has zero alpha at that radius, so
        // nothing is drawn in the margin.
        const double c = 48, r = c - BLAST_MARGIN;
        cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
        Ink::addStop(p, 0, Ink::hex(0xffffff, 1));
        Ink::addStop(p, 0.25, Ink::hex(0xfff4c0, 0.95));
        Ink::addStop(p, 0.55, Ink::hex(0xffa030, 0.6));
        Ink::addStop(p, 0.8, Ink::hex(0xe03a08, 0.25));
        Ink::addStop(p, 1, Ink::hex(0xa01800, 0));
        cairo_set_source(cr, p);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Rays, fading out before the flash's rim.
        Rng rng(851);
        const double reach = r - 1;
        for (int i = 0; i < 14; ++i) {
            // Rays are 0.449 rad apart, stray by up to 0.1 and are 0.06 wide to each side, so at
            // least 0.129 rad remains between neighbours. More rays or more jitter could make them
            // overlap.
            const double a = i * 2 * M_PI / 14 + rng.range(-0.1, 0.1);
            cairo_move_to(cr, c, c);
            cairo_line_to(cr, c + std::cos(a - 0.06) * reach, c + std::sin(a - 0.06) * reach);
            cairo_line_to(cr, c + std::cos(a + 0.06) * reach, c + std::sin(a + 0.06) * reach);
            cairo_close_path(cr);
        }
        // All 14 wedges are still in the path and are filled together with this gradient, which
        // reaches zero at the ray tips.
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 6, c, c, reach);
        Ink::addStop(g, 0, Ink::hex(0xffffff, 0.7));
        Ink::addStop(g, 1, Ink::hex(0xffd080, 0));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }));
}

Image nukeWave() {
    return keepingMargin(paintImage("Nuke1", 80, 80, [](cairo_t* cr) {
        const double c = 40, r = c - BLAST_MARGIN;
        ring(cr, c, r, Ink::hex(0xff9a30, 0.9), Ink::hex(0xffe0a0, 0.5), 0.18);
        // The glow reaches radius 28.9, just past the ring's inner stop at about 27, so the middle
        // blends into the ring without a gap.
        Ink::glow(cr, c, c, r * 0.76, Ink::hex(0xffc060, 0.18));
    }));
}

Image marthaMist() {
    return paintImage("MarthaMist", 128, 128, [](cairo_t* cr) {
        Rng rng(863);
        Gore::mist(cr, rng, 64, 64, 60, Ink::hex(0xa8c428, 0.55));
    });
}

Image marthaExplosion() {
    return paintImage("MarthaExplosion", 128, 128, [](cairo_t* cr) {
        Rng rng(877);
        Gore::burst(cr, rng, 64, 64, 62, Gore::bile());
        // A separate generator keeps the chunks in place however many numbers the burst draws.
        Rng chunks(881);
        for (int i = 0; i < 6; ++i) {
            // Six chunks 60 degrees apart, each turned by at most 17, so no two share a direction.
            // Distance and size add up to at most 55.5 px from the centre, inside the image's 64.
            const double a = i * M_PI / 3 + chunks.range(-0.3, 0.3), d = chunks.range(34, 50);
            Gore::chunk(cr, chunks, 64 + std::cos(a) * d, 64 + std::sin(a) * d, chunks.range(3.5, 5.5),
                        Ink::hex(0x8aa82a), false);
        }
    });
}

}  // namespace

// Each helper paints its image from its own fixed seed or from none, so reordering these calls or
// adding one leaves the other pictures unchanged.
AtlasArt drawAtlasEffects() {
    AtlasArt art{"AtlasEffects", {}};
    art.images.push_back(tracer());
    art.images.push_back(
        banner("NewWave", "NEW WAVE", Ink::hex(0xffe8a0), Ink::hex(0xff6a10), Ink::hex(0x8a0a08)));
    art.images.push_back(
        banner("WaveComplete", "WAVE COMPLETE", Ink::hex(0xf4ffc0), Ink::hex(0x7ad020), Ink::hex(0x1a3a08)));
    art.images.push_back(red());
    art.images.push_back(criticalHit());
    art.images.push_back(paintImage("Coin", 16, 16, [](cairo_t* cr) { Kit::coin(cr, 8, 8, 7.5); }));
    art.images.push_back(bloodMist());
    art.images.push_back(explosion());
    art.images.push_back(shockwave());
    art.images.push_back(spawnSpray());
    art.images.push_back(nukeCore());
    art.images.push_back(nukeWave());
    art.images.push_back(marthaMist());
    art.images.push_back(marthaExplosion());
    return art;
}

}  // namespace assetbake
