// Floor decals and gibs: directional splats, big pools and flying chunks, in blood and in the exploder's
// bile.
#include <string>

#include "BakeTypes.h"
#include "art/world/Gore.h"
#include "art/world/Ink.h"

namespace assetbake {

using namespace world;

AtlasArt drawAtlasDecals() {
    AtlasArt art{"AtlasDecals", {}};
    // Small splats are turned along their direction, so each spreads towards +x from the left third.
    for (int i = 0; i < 5; ++i) {
        art.images.push_back(paintImage("BloodSplat" + std::to_string(i), 64, 32, [i](cairo_t* cr) {
            // Each image builds its own generator from a seed that depends on i (1000, 1017, 1034
            // and so on), so the splats differ and none shifts when another draws more or fewer
            // numbers.
            Rng rng(1000 + i * 17);
            // i % 2 * 2 groups as (i % 2) * 2, so the third argument alternates between 14 and 16,
            // while the fourth climbs from 14.4 at i = 0 to 17.6 at i = 4.
            Gore::directionalSplat(cr, rng, 14 + i % 2 * 2, 16 + (i - 2) * 0.8, 46, 13 + i % 3,
                                   Gore::blood());
        }));
    }
    for (int i = 0; i < 2; ++i) {
        art.images.push_back(paintImage("MarthaSplat" + std::to_string(i), 64, 32, [i](cairo_t* cr) {
            Rng rng(2000 + i * 29);
            Gore::directionalSplat(cr, rng, 15, 16, 45, 14 + i, Gore::bile());
        }));
    }
    for (int i = 0; i < 3; ++i) {
        art.images.push_back(paintImage("BloodExplosion" + std::to_string(i), 80, 80, [i](cairo_t* cr) {
            Rng rng(3000 + i * 31);
            Gore::pool(cr, rng, 40, 40, 38, Gore::blood());
        }));
    }
    for (int i = 0; i < 2; ++i) {
        art.images.push_back(paintImage("MarthaExplosion" + std::to_string(i), 128, 128, [i](cairo_t* cr) {
            Rng rng(4000 + i * 37);
            Gore::pool(cr, rng, 64, 64, 61, Gore::bile());
            // Blood mixed into the bile.
            Rng drops(4100 + i);
            for (int k = 0; k < 3; ++k) {
                // Centres stay within 20 px of (64, 64) on each axis, so the farthest lies about
                // 28 px out. Adding the largest size, 14, gives about 42, well inside the 61 of
                // the bile pool.
                Gore::pool(cr, drops, drops.range(44, 84), drops.range(44, 84), drops.range(9, 14),
                           Gore::blood());
            }
        }));
    }
    const Rgba flesh[5] = {Ink::hex(0xa83a3a), Ink::hex(0x8e4a40), Ink::hex(0xb85a55), Ink::hex(0x7a6a4a),
                           Ink::hex(0x9a3030)};
    for (int i = 0; i < 5; ++i) {
        // flesh is held by reference, so the painter has to run before drawAtlasDecals returns.
        art.images.push_back(paintImage("Gib" + std::to_string(i), 16, 16, [&flesh, i](cairo_t* cr) {
            Rng rng(5000 + i * 41);
            Gore::chunk(cr, rng, 8, 8, 6.8, flesh[i], i % 2 == 0);
        }));
    }
    art.images.push_back(paintImage("MarthaGib", 20, 20, [](cairo_t* cr) {
        Rng rng(6001);
        Gore::chunk(cr, rng, 10, 10, 8.5, Ink::hex(0x8aa82a), false);
        // The pale spot goes on after the chunk, up and right of its centre, and its 0.8 alpha
        // lets some flesh show through.
        Ink::set(cr, Ink::hex(0xe8ff70, 0.8));
        cairo_arc(cr, 12, 9, 2, 0, 6.2832);
        cairo_fill(cr);
    }));
    return art;
}

}  // namespace assetbake
