#pragma once
// The title-screen illustrations of the five characters, each drawn in its own canvas space so the menu
// figures and the gallery portraits share one drawing.
#include <cairo.h>

namespace assetbake::world {

class Figures {
public:
    // Canvas 300 x 600: the survivor standing with a shotgun.
    static void survivor(cairo_t* cr);
    // Canvas 280 x 360: the walker, reaching left.
    static void walker(cairo_t* cr);
    // Canvas 340 x 400: the heavy, hunched, fists low.
    static void brute(cairo_t* cr);
    // Canvas 300 x 340: the bloated exploder.
    static void martha(cairo_t* cr);
    // Canvas 300 x 300: the spawner pod.
    static void spore(cairo_t* cr);
};

}  // namespace assetbake::world
