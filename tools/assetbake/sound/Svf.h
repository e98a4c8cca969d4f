/*
 * Gets the low, band and high outputs together from two stored integrator states. set changes the
 * coefficients and leaves those states alone, so it can run between samples. Before set is called,
 * low and band give 0 and high returns its input.
 */
#pragma once
// State-variable filter (trapezoidal form): stays stable while its cutoff is swept every sample.
#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace assetbake::sound {

class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };

    Svf() = default;
    Svf(float cutoffHz, float q) { set(cutoffHz, q); }

    void set(float cutoffHz, float q) {
        float f = std::clamp(cutoffHz, 10.0f, 0.45f * SAMPLE_RATE);
        _g = std::tan(PI * f / SAMPLE_RATE);
        _k = 1.0f / std::max(q, 0.05f);
        _a1 = 1.0f / (1.0f + _g * (_g + _k));
        _a2 = _g * _a1;
        _a3 = _g * _a2;
    }

    Out process(float x) {
        float v3 = x - _ic2;
        float v1 = _a1 * _ic1 + _a2 * v3;
        float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        return {v2, v1, x - _k * v1 - v2};
    }
    // Each of these three advances the filter by one sample; to use several outputs of the same
    // input, call process once.
    float low(float x) { return process(x).low; }
    float band(float x) { return process(x).band; }
    float high(float x) { return process(x).high; }

private:
    float _g = 0.0f, _k = 1.0f, _a1 = 0.0f, _a2 = 0.0f, _a3 = 0.0f;
    float _ic1 = 0.0f, _ic2 = 0.0f;
};

}  // namespace assetbake::sound
