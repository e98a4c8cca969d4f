#pragma once
// A straight (not premultiplied) RGBA colour of the drawings, each channel 0..1, and its arithmetic.
#include <algorithm>
#include <cstdint>

namespace assetbake {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB with the given alpha.
    static Colour hex(std::uint32_t rgb, double a = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
    }
    // From a (t = 0) to b (t = 1), alpha included.
    static Colour mix(Colour a, Colour b, double t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // k below 1 darkens towards black, above 1 lightens towards white (fully at 2); alpha is kept.
    static Colour shade(Colour c, double k) {
        if (k <= 1.0) {
            return {c.r * k, c.g * k, c.b * k, c.a};
        }
        const double t = std::min(1.0, k - 1.0);
        return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    }
};

}  // namespace assetbake
