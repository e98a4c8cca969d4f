#pragma once
// Small shared pieces of the sound synthesiser: the sample rate, pitch and time helpers,
// envelopes and whole-buffer finishing steps.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace assetbake::sound {

using Mono = std::vector<float>;

constexpr int SAMPLE_RATE = 44100;
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 6.28318530717959f;

// Seconds to a whole number of samples.
inline std::size_t samplesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
inline float noteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

inline float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// A decay that has fallen to 1/e after tau seconds.
inline float decay(float t, float tau) {
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

// Attack-decay-sustain-release level at time t of a note held for gate seconds.
inline float adsr(float t, float gate, float attack, float dec, float sustain, float release) {
    auto held = [&](float u) {
        if (u < attack)
            return u / attack;
        if (u < attack + dec)
            return 1.0f - (1.0f - sustain) * (u - attack) / dec;
        return sustain;
    };
    if (t < 0.0f)
        return 0.0f;
    if (t < gate)
        return held(t);
    float after = t - gate;
    if (after >= release)
        return 0.0f;
    return held(gate) * (1.0f - after / release);
}

// Frequency of an exponential sweep from f0 towards f1 with time constant tau.
inline float sweep(float t, float f0, float f1, float tau) {
    return f1 + (f0 - f1) * std::exp(-t / tau);
}

// Symmetric soft saturation that keeps a unit peak at unit level.
inline float saturate(float x, float drive) {
    return std::tanh(x * drive) / std::tanh(drive);
}

inline float peakOf(const Mono& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// Scales the buffer so that its highest peak sits at the given level.
inline void normalizePeak(Mono& s, float peakDb) {
    float p = peakOf(s);
    if (p <= 0.0f)
        return;
    float g = dbToGain(peakDb) / p;
    for (float& v : s)
        v *= g;
}

// Short linear fades so the sound starts and ends exactly at zero.
inline void fadeEdges(Mono& s, float inSeconds, float outSeconds) {
    std::size_t in = std::min(s.size(), samplesOf(inSeconds));
    std::size_t out = std::min(s.size(), samplesOf(outSeconds));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Adds src into dst at the given sample offset, scaled by gain; dst grows when needed.
inline void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

}  // namespace assetbake::sound
