#pragma once
// A small xorshift generator: every drawing that scatters things seeds its own, so a bake is repeatable.
#include <cstdint>

namespace assetbake {

class Xorshift {
public:
    // A zero seed (which would stay zero) is replaced by whenZero; the first warmUp values are skipped.
    Xorshift(std::uint32_t seed, std::uint32_t whenZero, int warmUp) : _s(seed ? seed : whenZero) {
        for (int i = 0; i < warmUp; ++i) {
            next();
        }
    }
    std::uint32_t next() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return _s;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(unit() * n); }

private:
    std::uint32_t _s;
};

}  // namespace assetbake
