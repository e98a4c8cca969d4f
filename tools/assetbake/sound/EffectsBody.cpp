// Flesh hits, the gib splatter and the survivor's voice.
#include <array>

#include "EffectKit.h"
#include "Effects.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Svf.h"

namespace assetbake::sound {

namespace {

struct Vowel {
    float f1, f2, f3;
};

// Clamping u holds the mix at a before a glide and at b after it, so a caller may pass a bare
// ramp: the death cry passes (t - 0.3) / 0.6, negative at first. At t = 0.6 u is 0.5 and f1 lands
// at 640, halfway from 800 to 480.
Vowel mixVowels(const Vowel& a, const Vowel& b, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return {a.f1 + (b.f1 - a.f1) * u, a.f2 + (b.f2 - a.f2) * u, a.f3 + (b.f3 - a.f3) * u};
}

// A throat: a buzzing pulse (with jitter and an optional rasp) through three vowel formants.
// pitchAt, vowelAt and levelAt describe the cry over time; rasp in [0, 1] adds period doubling.
template <class Pitch, class VowelFn, class Level>
Mono voice(float seconds, Pitch pitchAt, VowelFn vowelAt, Level levelAt, float rasp, float breath,
           std::uint32_t seed) {
    Mono out(samplesOf(seconds));
    Noise n(seed);
    Oscillator glottis;
    Svf tilt(900.0f, 0.6f), f1, f2, f3, airy(2500.0f, 0.7f);
    float jitter = 0.0f;
    float lastPhase = 0.0f;
    bool oddPeriod = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        // A leaky random walk: each step also pulls jitter back by a thousandth of its value, so
        // the pitch wanders around pitchAt without drifting away.
        jitter += 0.002f * (n.white() - jitter * 0.5f);
        float hz = pitchAt(t) * (1.0f + 0.6f * jitter);
        float pulse = tilt.low(glottis.saw(hz));
        // Phase grows within a period, so a drop means the saw has wrapped into a new one.
        if (glottis.phase() < lastPhase)
            oddPeriod = !oddPeriod;
        lastPhase = glottis.phase();
        // Weakening alternate periods makes the wave repeat over two of them, an octave down. A
        // rasp of 0.5 scales them by 0.7; 0 leaves them alike.
        if (oddPeriod)
            pulse *= 1.0f - rasp * 0.6f;
        float src = pulse + breath * airy.high(n.white());
        Vowel v = vowelAt(t);
        // Dividing by a fixed width raises the resonance with the formant, and the weights in the
        // sum below are the exact reciprocals, so a gliding vowel keeps its balance: f1 = 640
        // gives 7.1 here and 0.14 there.
        f1.set(v.f1, v.f1 / 90.0f);
        f2.set(v.f2, v.f2 / 110.0f);
        f3.set(v.f3, v.f3 / 170.0f);
        float formed = f1.band(src) * (90.0f / v.f1) + 0.6f * f2.band(src) * (110.0f / v.f2) +
                       0.3f * f3.band(src) * (170.0f / v.f3);
        out[i] = formed * levelAt(t);
    }
    return out;
}

// Wet flesh: a squelching band of noise whose centre falls, over a low body thud.
Mono squelch(float seconds, float fromHz, float toHz, float tau, float thudHz, float thudLevel,
             std::uint32_t seed) {
    Mono out(samplesOf(seconds));
    Noise n(seed);
    Svf band, soft(3500.0f, 0.7f);
    Oscillator thud;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        band.set(sweep(t, fromHz, toHz, tau * 0.8f), 2.2f);
        float wet = soft.low(band.band(n.white())) * decay(t, tau);
        // The thud starts an octave high and drops to thudHz; a thudLevel of 0 leaves bare noise,
        // as the gib's droplets want.
        float low = thud.sine(sweep(t, thudHz * 2.0f, thudHz, 0.015f)) * decay(t, tau * 0.9f) * thudLevel;
        out[i] = (wet + low) * std::min(1.0f, t / 0.0015f);
    }
    // Short sounds get a shorter fade: a 0.03 s droplet fades over 9 ms, while anything from 0.1 s
    // up gets the full 30 ms.
    fadeEdges(out, 0.0f, std::min(0.03f, seconds * 0.3f));
    return out;
}

// A small bubble: a sine that bends upward as it dies, the tell-tale of liquid.
Mono bubble(float fromHz, float toHz, float seconds) {
    Mono out(samplesOf(seconds));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(out.size());
        // The phase is summed step by step because the pitch changes; multiplying the current
        // pitch by the elapsed time would bend it too far.
        phase += (fromHz + (toHz - fromHz) * u) / SAMPLE_RATE;
        // The envelope is zero at the start and falls to nearly zero at the end, so the bubble
        // needs no edge fade.
        out[i] = std::sin(TWO_PI * phase) * std::sin(PI * u) * (1.0f - u);
    }
    return out;
}

}  // namespace

Mono makeImpactFlesh0() {
    Mono out = squelch(0.13f, 1500.0f, 550.0f, 0.026f, 115.0f, 0.55f, 0x1F00u);
    mixInto(out, bubble(320.0f, 760.0f, 0.03f), samplesOf(0.012), 0.25f);
    // The closing order matters: fix the length, fade the end that remains, then normalise.
    // Cutting after the fade would remove the silent end, and fading after normalising could lower
    // the peak.
    out.resize(samplesOf(0.13));
    kit::fadeOutTail(out, 0.04f);
    normalizePeak(out, -2.0f);
    return out;
}

Mono makeImpactFlesh1() {
    // Tighter and rounder than the first: it doubles as the interface tap.
    Mono out = squelch(0.12f, 1900.0f, 750.0f, 0.02f, 140.0f, 0.7f, 0x1F01u);
    Noise n(0x1F02u);
    Svf click(2500.0f, 0.7f);
    for (std::size_t i = 0; i < samplesOf(0.004); ++i)
        out[i] += click.high(n.white()) * decay(static_cast<float>(i) / SAMPLE_RATE, 0.0012f) * 0.5f;
    kit::fadeOutTail(out, 0.04f);
    normalizePeak(out, -2.5f);
    return out;
}

Mono makeGib() {
    Mono out(samplesOf(0.56), 0.0f);
    mixInto(out, squelch(0.3f, 1400.0f, 300.0f, 0.085f, 95.0f, 0.35f, 0x6101u), 0, 1.0f);
    mixInto(out, squelch(0.25f, 2000.0f, 420.0f, 0.06f, 120.0f, 0.15f, 0x6102u), samplesOf(0.055), 0.7f);
    // Splatter: droplets landing, denser at first, and a few bubbling pops.
    Noise n(0x6103u);
    float when = 0.03f;
    // Stopping before 0.45 s keeps size positive (0.1 at the limit) and lets the last droplet
    // finish inside the 0.56 s buffer.
    for (int k = 0; k < 16 && when < 0.45f; ++k) {
        float size = 1.0f - when / 0.5f;
        Mono drop = squelch(0.03f, n.range(1200.0f, 3200.0f), n.range(500.0f, 900.0f),
                            n.range(0.004f, 0.009f), 120.0f, 0.0f, n.next());
        mixInto(out, drop, samplesOf(when), 0.55f * size * n.range(0.5f, 1.0f));
        if (k % 3 == 1)
            mixInto(out, bubble(n.range(250.0f, 450.0f), n.range(700.0f, 1100.0f), 0.025f),
                    samplesOf(when + 0.01f), 0.2f * size);
        // The gap stretches with time: 13 to 44 ms at 0.03 s, but 26 to 88 ms at 0.4 s.
        when += n.range(0.012f, 0.04f) * (1.0f + when * 3.0f);
    }
    out.resize(samplesOf(0.56));
    kit::fadeOutTail(out, 0.1f);
    normalizePeak(out, -1.5f);
    return out;
}

Mono makePlayerHurtSound() {
    const Vowel uh{640.0f, 1190.0f, 2390.0f};
    Mono out = voice(
        0.32f, [](float t) { return 175.0f - 120.0f * t; }, [&](float) { return uh; },
        [](float t) {
            float u = t / 0.3f;
            // The buffer outlasts the 0.3 s cry, and past that point pow would get a negative base
            // with a fractional exponent and return NaN.
            if (u >= 1.0f)
                return 0.0f;
            return std::min(1.0f, t / 0.015f) * std::pow(1.0f - u, 1.6f);
        },
        0.35f, 0.12f, 0x4A01u);
    kit::addRoom(out, 0.3f, 0.6f, 0.5f, 0.08f, 0.0f);
    out.resize(samplesOf(0.32));
    kit::fadeOutTail(out, 0.05f);
    normalizePeak(out, -2.0f);
    return out;
}

Mono makePlayerDeadSound() {
    const Vowel ah{800.0f, 1250.0f, 2600.0f};
    const Vowel oh{480.0f, 850.0f, 2500.0f};
    Mono out = voice(
        1.05f,
        [](float t) {
            if (t < 0.15f)
                return 210.0f + 50.0f * t / 0.15f;
            if (t < 0.45f)
                return 260.0f + 6.0f * std::sin(TWO_PI * 6.0f * t);
            // The earlier branches keep the base of pow from going negative; the pitch falls
            // towards 95 Hz at 1.05 s.
            return 260.0f - 165.0f * std::pow((t - 0.45f) / 0.6f, 0.8f);
        },
        [&](float t) { return mixVowels(ah, oh, (t - 0.3f) / 0.6f); },
        [](float t) {
            float rise = std::min(1.0f, t / 0.03f);
            if (t < 0.5f)
                return rise;
            // The level reaches zero at 1.0 s, and max holds it there for the remaining 50 ms.
            return std::max(0.0f, 1.0f - (t - 0.5f) / 0.5f);
        },
        0.5f, 0.15f, 0x4A02u);
    kit::addRoom(out, 0.45f, 0.7f, 0.5f, 0.12f, 0.0f);
    out.resize(samplesOf(1.05));
    kit::fadeOutTail(out, 0.12f);
    normalizePeak(out, -1.5f);
    return out;
}

}  // namespace assetbake::sound
