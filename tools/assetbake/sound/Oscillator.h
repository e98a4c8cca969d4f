/*
 * Produces one sample per call from a phase that counts cycles: each waveform method reads its
 * shape at the current phase, then advances by hz / SAMPLE_RATE. Nothing but the phase carries
 * over, so the frequency may change on every call without a jump.
 */
#pragma once
// Band-limited (polyBLEP) saw and square, and a plain sine, all driven by a running phase.
#include <cmath>

#include "Dsp.h"

namespace assetbake::sound {

class Oscillator {
public:
    Oscillator() : _phase(0.0f) {}
    explicit Oscillator(float phase) : _phase(phase - std::floor(phase)) {}

    // Each call advances by one sample at frequency hz.
    float saw(float hz) {
        float dt = hz / SAMPLE_RATE;
        float v = 2.0f * _phase - 1.0f - blep(_phase, dt);
        advance(dt);
        return v;
    }
    float square(float hz, float width = 0.5f) {
        float dt = hz / SAMPLE_RATE;
        float v = (_phase < width ? 1.0f : -1.0f) + blep(_phase, dt);
        // The falling edge sits at phase width, so its correction needs the phase measured from
        // there: at width 0.5, phase 0.2 gives -0.3 and wraps to 0.7.
        float shifted = _phase - width;
        if (shifted < 0.0f)
            shifted += 1.0f;
        v -= blep(shifted, dt);
        advance(dt);
        return v;
    }
    float sine(float hz) {
        float v = std::sin(TWO_PI * _phase);
        advance(hz / SAMPLE_RATE);
        return v;
    }
    float phase() const { return _phase; }

private:
    static float blep(float t, float dt) {
        if (dt <= 0.0f)
            return 0.0f;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    void advance(float dt) {
        _phase += dt;
        _phase -= std::floor(_phase);
    }

    float _phase;
};

}  // namespace assetbake::sound
