#pragma once
// Fixed-seed noise so every bake gives the same bytes.
#include <cstdint>

namespace assetbake::sound {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}

    std::uint32_t next() {
        // xorshift32
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float white() { return uniform() * 2.0f - 1.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t _state;
};

}  // namespace assetbake::sound
