#pragma once
// Blood and bile: the splats, pools, mists and chunks shared by the decals and the effects.
#include <cairo.h>

#include "art/world/Ink.h"

namespace assetbake::world {

struct GorePalette {
    Rgba dark, mid, light;
};

class Gore {
public:
    static GorePalette blood();
    static GorePalette bile();

    // A splash thrown towards +x from (x, y): a main blob, streaks and droplets fanning out to x + reach.
    static void directionalSplat(cairo_t* cr, Rng& rng, double x, double y, double reach, double spread,
                                 const GorePalette& p);
    // A round pool with satellite drops, radius r.
    static void pool(cairo_t* cr, Rng& rng, double cx, double cy, double r, const GorePalette& p);
    // A soft cloud built from overlapping puffs.
    static void mist(cairo_t* cr, Rng& rng, double cx, double cy, double r, Rgba c);
    // A burst: a bright wet core with radial spikes and flying drops.
    static void burst(cairo_t* cr, Rng& rng, double cx, double cy, double r, const GorePalette& p);
    // A chunk of flesh (with a bit of bone when bone is true).
    static void chunk(cairo_t* cr, Rng& rng, double cx, double cy, double r, Rgba flesh, bool bone);
};

}  // namespace assetbake::world
