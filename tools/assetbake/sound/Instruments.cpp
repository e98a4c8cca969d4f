/*
 * Synthesises drum hits, a noise riser and pitched notes sample by sample, each into a new buffer
 * that is returned to the caller. A voice sums oscillators and seeded noise, runs parts of them
 * through filters and shapes the result with an envelope over time. No state outlives a call:
 * oscillators, filters and noise are locals, so a note depends on its arguments alone. Drums and
 * plucks have lengths of their own and end with an edge fade, while held voices last for the gate
 * plus a release and rely on their envelope to reach zero.
 */
#include "Instruments.h"

#include <array>

#include "Noise.h"
#include "Oscillator.h"
#include "Svf.h"

namespace assetbake::sound::instruments {

namespace {

// Swept filters move their cutoff every few samples: far faster than any of the sweeps.
constexpr std::size_t FILTER_STRIDE = 8;

float timeOf(std::size_t i) {
    return static_cast<float>(i) / SAMPLE_RATE;
}

// Six detuned square partials: the metallic body of hats and cymbals.
struct Metal {
    // The oscillators keep their phase between calls to next, so one Metal serves one hit and is
    // stepped once per sample.
    std::array<Oscillator, 6> osc{};
    static constexpr std::array<float, 6> HZ = {317.0f, 421.3f, 543.1f, 607.7f, 811.9f, 1021.4f};
    // The scale moves the whole cluster and keeps its uneven ratios: 8.1 puts the hat's partials
    // at about 2.6 to 8.3 kHz, 5.3 the crash's at 1.7 to 5.4 kHz. Dividing by six keeps the sum
    // within one square's range.
    float next(float scale) {
        float s = 0.0f;
        for (std::size_t k = 0; k < osc.size(); ++k)
            s += osc[k].square(HZ[k] * scale);
        return s / 6.0f;
    }
};

}  // namespace

Mono kick(float punch) {
    Mono out(samplesOf(0.38));
    Oscillator body;
    Noise n(0x51C4u);
    Svf clickTone(3500.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float hz = sweep(t, 160.0f, 46.0f, 0.032f);
        float v = body.sine(hz) * decay(t, 0.14f) * std::min(1.0f, t / 0.0015f);
        v += clickTone.low(n.white()) * decay(t, 0.004f) * 0.5f * punch;
        // Punch raises both the click and the gain into saturation, from 0.8 at 0 to 1.4 at 1, so
        // a harder kick is denser and not just louder.
        out[i] = saturate(v * (0.8f + 0.6f * punch), 1.6f);
    }
    fadeEdges(out, 0.0f, 0.03f);
    return out;
}

Mono softKick() {
    Mono out(samplesOf(0.4));
    Oscillator body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float hz = sweep(t, 110.0f, 48.0f, 0.04f);
        // With no noise click and no saturation, and an attack of 4 ms against the kick's 1.5 ms,
        // the drum swells in softly.
        out[i] = body.sine(hz) * decay(t, 0.16f) * std::min(1.0f, t / 0.004f);
    }
    fadeEdges(out, 0.0f, 0.04f);
    return out;
}

Mono snare(float velocity, std::uint32_t seed) {
    Mono out(samplesOf(0.28));
    Oscillator a, b;
    Noise n(seed);
    Svf hp(1400.0f, 0.7f), lp(9000.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float tone = a.sine(sweep(t, 240.0f, 185.0f, 0.02f)) * decay(t, 0.045f) * 0.55f +
                     b.sine(335.0f) * decay(t, 0.03f) * 0.25f;
        float rattle = lp.low(hp.high(n.white())) * decay(t, 0.075f) * 0.9f;
        // Velocity is applied before saturation, so hard hits are squashed more and change in tone
        // as well as level.
        float v = (tone + rattle) * std::min(1.0f, t / 0.001f) * velocity;
        out[i] = saturate(v, 1.3f);
    }
    fadeEdges(out, 0.0f, 0.03f);
    return out;
}

Mono hat(float decaySeconds, std::uint32_t seed) {
    // The length follows the decay: 0.04 s gives 0.21 s. The added 10 ms equals the closing fade,
    // so the fade falls after five decay times.
    Mono out(samplesOf(decaySeconds * 5.0f + 0.01f));
    Noise n(seed);
    Metal metal;
    Svf hp(7200.0f, 0.8f), hp2(6000.0f, 0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float src = 0.6f * n.white() + 0.5f * metal.next(8.1f);
        out[i] = hp2.high(hp.high(src)) * decay(t, decaySeconds) * std::min(1.0f, t / 0.0008f);
    }
    fadeEdges(out, 0.0f, 0.01f);
    return out;
}

Mono crash(std::uint32_t seed) {
    Mono out(samplesOf(2.2));
    Noise n(seed);
    Metal metal;
    Svf hp(4200.0f, 0.6f), lp(12000.0f, 0.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float src = 0.7f * n.white() + 0.45f * metal.next(5.3f);
        // A short splash and a long wash share one envelope; their weights add up to 1.
        float env = (0.35f * decay(t, 0.06f) + 0.65f * decay(t, 0.75f)) * std::min(1.0f, t / 0.002f);
        out[i] = lp.low(hp.high(src)) * env;
    }
    fadeEdges(out, 0.0f, 0.3f);
    return out;
}

Mono tom(float hz, std::uint32_t seed) {
    Mono out(samplesOf(0.35));
    Oscillator o;
    Noise n(seed);
    Svf bp(hz * 4.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        // The pitch falls from a fifth above, and the stick noise sits two octaves above the note:
        // a 100 Hz tom starts at 150 Hz with noise around 400 Hz.
        float v = o.sine(sweep(t, hz * 1.5f, hz, 0.05f)) * decay(t, 0.14f);
        v += bp.band(n.white()) * decay(t, 0.02f) * 0.4f;
        out[i] = saturate(v * std::min(1.0f, t / 0.001f), 1.4f);
    }
    fadeEdges(out, 0.0f, 0.04f);
    return out;
}

Mono rim(std::uint32_t seed) {
    Mono out(samplesOf(0.12));
    Oscillator o;
    Noise n(seed);
    Svf bp(1800.0f, 3.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float v = o.sine(820.0f) * decay(t, 0.012f) * 0.5f + bp.band(n.white()) * decay(t, 0.018f) * 1.6f;
        out[i] = v * std::min(1.0f, t / 0.0007f);
    }
    fadeEdges(out, 0.0f, 0.02f);
    return out;
}

Mono shaker(std::uint32_t seed) {
    Mono out(samplesOf(0.09));
    Noise n(seed);
    Svf bp(7500.0f, 1.4f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        // The slow 8 ms rise gives a brushed swell where the other drums have a sharp hit.
        float env = std::min(1.0f, t / 0.008f) * decay(t, 0.025f);
        out[i] = bp.band(n.white()) * env;
    }
    fadeEdges(out, 0.0f, 0.02f);
    return out;
}

Mono riser(float seconds, std::uint32_t seed) {
    Mono out(samplesOf(seconds));
    Noise n(seed);
    Svf bp, hp(300.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float u = timeOf(i) / seconds;
        // Index 0 passes this test, so the default-built filter is set before its first use. The
        // same holds for the other strided filters below.
        if (i % FILTER_STRIDE == 0)
            bp.set(500.0f * std::pow(14.0f, u), 1.8f);
        // The squared ramp holds the swell back: the level is a quarter at the halfway point,
        // while the band climbs from 500 towards 7000 Hz.
        out[i] = hp.high(bp.band(n.white())) * u * u;
    }
    // The noise is loudest at its end, so the 10 ms fade is what prevents a click at the cut.
    fadeEdges(out, 0.05f, 0.01f);
    return out;
}

Mono synthBass(float midi, float gate, float brightness) {
    const float release = 0.04f;
    Mono out(samplesOf(gate + release));
    float hz = noteHz(midi);
    Oscillator saw, fundamental;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        if (i % FILTER_STRIDE == 0)
            filter.set(160.0f + hz * 1.5f + 1500.0f * brightness * decay(t, 0.07f), 1.6f);
        float v = filter.low(saw.saw(hz) * 0.7f) + 0.45f * fundamental.sine(hz);
        // The envelope comes before saturation, so the note gets cleaner as it dies.
        out[i] = saturate(v * adsr(t, gate, 0.003f, 0.12f, 0.75f, release), 1.5f);
    }
    return out;
}

Mono roundBass(float midi, float gate) {
    const float release = 0.18f;
    Mono out(samplesOf(gate + release));
    float hz = noteHz(midi);
    Oscillator saw, fundamental;
    // The cutoff follows the note but does not move within it (450 Hz at 110 Hz), so one setting
    // is enough.
    Svf filter(hz * 3.0f + 120.0f, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float v = fundamental.sine(hz) * 0.8f + filter.low(saw.saw(hz)) * 0.45f;
        out[i] = saturate(v * adsr(t, gate, 0.012f, 0.3f, 0.7f, release), 1.2f);
    }
    return out;
}

Mono pad(float midi, float gate, float cutoffHz, std::uint32_t seed) {
    const float release = 0.9f;
    Mono out(samplesOf(gate + release));
    float hz = noteHz(midi);
    Noise n(seed);
    const std::array<float, 3> detuned = {hz * 0.99481f, hz, hz * 1.00463f};  // -9 and +8 cents
    // The seed's draws happen in a fixed order, three start phases and then the LFO phase; another
    // draw among them would change the sound of existing seeds.
    std::array<Oscillator, 3> osc = {Oscillator(n.uniform()), Oscillator(n.uniform()),
                                     Oscillator(n.uniform())};
    Svf filter(cutoffHz, 0.7f), filter2(cutoffHz, 0.7f);
    float lfoPhase = n.uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float s = 0.0f;
        for (std::size_t k = 0; k < osc.size(); ++k)
            s += osc[k].saw(detuned[k]);
        // The LFO turns just 0.3 times a second, so a step of 64 samples is fine enough. It sways
        // the first filter by 12 percent; the second stays at cutoffHz and steepens the slope.
        if (i % (FILTER_STRIDE * 8) == 0)
            filter.set(cutoffHz * (1.0f + 0.12f * std::sin(TWO_PI * (0.3f * t + lfoPhase))), 0.7f);
        float v = filter2.low(filter.low(s / 3.0f));
        out[i] = v * adsr(t, gate, 0.35f, 0.5f, 0.85f, release);
    }
    return out;
}

Mono pluck(float midi, float brightness) {
    Mono out(samplesOf(0.3));
    float hz = noteHz(midi);
    Oscillator saw, sq;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        if (i % FILTER_STRIDE == 0)
            filter.set(500.0f + 3500.0f * brightness * decay(t, 0.045f), 1.1f);
        // The square is narrow and 0.3 percent sharp, which thickens the attack without an audible
        // second pitch.
        float v = filter.low(saw.saw(hz) * 0.6f + sq.square(hz * 1.003f, 0.3f) * 0.4f);
        out[i] = v * decay(t, 0.11f) * std::min(1.0f, t / 0.002f);
    }
    fadeEdges(out, 0.0f, 0.03f);
    return out;
}

Mono lead(float midi, float gate) {
    const float release = 0.14f;
    Mono out(samplesOf(gate + release));
    float hz = noteHz(midi);
    // Fixed, unequal start phases keep the three waves from jumping together and make the note
    // repeatable without a seed.
    Oscillator a(0.0f), b(0.37f), c(0.61f);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        // Vibrato creeps in on held notes.
        float depth = 0.22f * std::clamp((t - 0.18f) / 0.25f, 0.0f, 1.0f);
        // Depth is in semitones, hence the division by 12. It is zero until 0.18 s and full at
        // 0.43 s, where 0.22 semitones lift 440 Hz to about 445.6 Hz at most.
        float f = hz * std::pow(2.0f, depth * std::sin(TWO_PI * 5.4f * t) / 12.0f);
        // Computed before the filter because the cutoff follows it: louder means brighter.
        float env = adsr(t, gate, 0.008f, 0.15f, 0.72f, release);
        if (i % FILTER_STRIDE == 0)
            filter.set(900.0f + 2600.0f * env + 1200.0f * decay(t, 0.06f), 0.9f);
        float s = a.saw(f * 0.997f) * 0.4f + b.saw(f * 1.004f) * 0.4f + c.square(f, 0.5f) * 0.25f;
        out[i] = filter.low(s) * env;
    }
    return out;
}

Mono electricPiano(float midi, float gate, float velocity) {
    const float release = 0.45f;
    Mono out(samplesOf(gate + release));
    float hz = noteHz(midi);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        // The modulation index fades faster than the note, so the tone starts rich and ends near a
        // plain sine; harder playing starts richer.
        float index = (0.4f + 1.4f * velocity) * decay(t, 0.35f);
        // The pitch is constant, so phases can come straight from t and no oscillator is needed.
        float modulator = std::sin(TWO_PI * hz * t);
        float tine = std::sin(TWO_PI * hz * 14.0f * t) * decay(t, 0.012f) * 0.08f * velocity;
        float v = std::sin(TWO_PI * hz * t + index * modulator) + tine;
        float env = decay(t, 0.9f) * std::min(1.0f, t / 0.003f);
        // The note decays on its own while held; after the gate a straight line takes it to zero
        // over 0.45 s, halving it at 0.225 s.
        if (t > gate)
            env *= std::max(0.0f, 1.0f - (t - gate) / release);
        out[i] = v * env * velocity;
    }
    return out;
}

Mono flute(float midi, float gate, std::uint32_t seed) {
    const float release = 0.3f;
    Mono out(samplesOf(gate + release));
    float hz = noteHz(midi);
    Noise n(seed);
    Oscillator o;
    Svf breath(hz * 2.0f, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float depth = 0.15f * std::clamp((t - 0.2f) / 0.3f, 0.0f, 1.0f);
        float f = hz * std::pow(2.0f, depth * std::sin(TWO_PI * 4.8f * t) / 12.0f);
        // Read before sine() steps the oscillator, so the three harmonics share one phase and stay
        // aligned through the vibrato; the result of sine() is not used.
        float ph = o.phase();
        float tone = std::sin(TWO_PI * ph) + 0.22f * std::sin(2.0f * TWO_PI * ph) +
                     0.06f * std::sin(3.0f * TWO_PI * ph);
        o.sine(f);
        float env = adsr(t, gate, 0.07f, 0.2f, 0.8f, release);
        // Breath noise is strongest at the onset and settles to a steady 0.12 under the tone.
        float chiff = decay(t, 0.04f) * 0.5f + 0.12f;
        out[i] = (tone * 0.8f + breath.band(n.white()) * chiff) * env;
    }
    return out;
}

}  // namespace assetbake::sound::instruments
