// Pickups, coins, the nuke and the wave's end.
#include <array>

#include "EffectKit.h"
#include "Effects.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Svf.h"

namespace assetbake::sound {

namespace {

// The third partial sits slightly off 3, so it drifts against the others instead of fusing with
// them. Ratios and levels pair by index, and bell gets bare pointers plus a literal count, so a
// change in array size must also change that count.
constexpr std::array<float, 3> CHIME_RATIOS = {1.0f, 2.0f, 3.01f};
constexpr std::array<float, 3> CHIME_LEVELS = {1.0f, 0.3f, 0.08f};
// Partials far from whole multiples make the strike sound like metal and not like a tuned note.
constexpr std::array<float, 4> COIN_RATIOS = {1.0f, 2.41f, 3.93f, 5.37f};
constexpr std::array<float, 4> COIN_LEVELS = {1.0f, 0.55f, 0.35f, 0.2f};

Mono chime(float midi, float seconds, float tau) {
    return kit::bell(noteHz(midi), seconds, tau, CHIME_RATIOS.data(), CHIME_LEVELS.data(), 3);
}

// A brassy note: detuned saws whose filter opens with the level, as a horn does when blown harder.
Mono brass(float midi, float gate, float release, std::uint32_t seed) {
    Mono out(samplesOf(gate + release));
    Noise n(seed);
    float hz = noteHz(midi);
    // Start phases come from the seed, so chord notes given different seeds do not begin with
    // their saw edges lined up.
    Oscillator a(n.uniform()), b(n.uniform()), c(n.uniform());
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float env = adsr(t, gate, 0.03f, 0.15f, 0.8f, release);
        float bend = 1.0f - 0.015f * decay(t, 0.04f);  // lips settle onto the note
        // Squaring the level makes brightness fall faster than loudness: the cutoff is 4600 Hz at
        // full level, 3088 Hz at 0.8 and 400 Hz at silence.
        filter.set(400.0f + 4200.0f * env * env, 1.0f);
        // The two saws sit 0.4 percent either side of the note and beat slowly, while the square
        // adds weight an octave below. The divisor 2.6 is the sum of the weights 1, 1 and 0.6.
        float s = (a.saw(hz * bend * 0.996f) + b.saw(hz * bend * 1.004f) +
                   0.6f * c.square(hz * bend * 0.5f, 0.5f)) /
                  2.6f;
        out[i] = filter.low(s) * env;
    }
    return out;
}

}  // namespace

Mono makeCollectableCollected() {
    Mono out(samplesOf(0.34), 0.0f);
    // A quick rising arpeggio, C major up to the octave, over an upward shimmer.
    constexpr std::array<float, 4> NOTES = {84.0f, 88.0f, 91.0f, 96.0f};
    for (std::size_t k = 0; k < NOTES.size(); ++k) {
        bool last = k + 1 == NOTES.size();
        // Notes start 45 ms apart and overlap. The last starts at 0.135 s and rings for 0.2 s, so
        // it ends at 0.335 s, just inside the buffer.
        mixInto(out, chime(NOTES[k], last ? 0.2f : 0.12f, last ? 0.09f : 0.05f), samplesOf(0.045 * k),
                last ? 0.9f : 0.7f);
    }
    Oscillator rise;
    for (std::size_t i = 0; i < samplesOf(0.16); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(samplesOf(0.16));
        // pow(4, u) climbs two octaves, from 700 to 2800 Hz, in even musical steps, and the
        // half-sine level brings the shimmer in and out without a click.
        out[i] += rise.sine(700.0f * std::pow(4.0f, u)) * std::sin(PI * u) * 0.18f;
    }
    kit::addRoom(out, 0.4f, 0.7f, 0.3f, 0.15f, 0.0f);
    out.resize(samplesOf(0.34));
    kit::fadeOutTail(out, 0.06f);
    normalizePeak(out, -2.0f);
    return out;
}

Mono makeCollectableFailed() {
    // A soft falling tone that fizzles out.
    Mono out(samplesOf(0.32));
    Noise n(0xFA11u);
    Oscillator tone;
    Svf fizz, soft(3500.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float u = t / 0.32f;
        float hz = 720.0f * std::pow(0.25f, u);
        // The phase is read before sine() advances it, and sine()'s result is dropped: the call
        // just steps the oscillator. The fundamental and its third harmonic then share one phase
        // and stay locked as the pitch falls from 720 towards 180 Hz.
        float ph = tone.phase();
        tone.sine(hz);
        float body = std::sin(TWO_PI * ph) + 0.15f * std::sin(3.0f * TWO_PI * ph);
        fizz.set(3200.0f - 2200.0f * u, 3.0f);
        // The sine term makes the crackle flutter between 0.2 and 1.0 of its level, 32 times a
        // second.
        float crackle = fizz.band(n.white()) * (0.6f + 0.4f * std::sin(TWO_PI * 32.0f * t)) * 0.12f;
        // max keeps rounding near the end from handing pow a negative base.
        float env = std::min(1.0f, t / 0.006f) * std::pow(std::max(0.0f, 1.0f - u), 1.4f);
        out[i] = soft.low(body * 0.8f + crackle) * env;
    }
    kit::fadeOutTail(out, 0.04f);
    normalizePeak(out, -2.5f);
    return out;
}

Mono makeCollectableSpawned() {
    Mono out(samplesOf(0.26), 0.0f);
    // A bright pop and two sparkles above it.
    Oscillator pop;
    for (std::size_t i = 0; i < samplesOf(0.09); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        // Subtracting a decaying term makes the pitch rise, quickly at first, and settle towards
        // 1050 Hz.
        float hz = 1050.0f - 800.0f * decay(t, 0.009f);
        out[i] += pop.sine(hz) * decay(t, 0.028f) * std::min(1.0f, t / 0.001f);
    }
    mixInto(out, chime(100.0f, 0.12f, 0.04f), samplesOf(0.04), 0.35f);
    // The second sparkle is five semitones higher and ends at 0.21 s, leaving 50 ms for the room's
    // tail.
    mixInto(out, chime(105.0f, 0.12f, 0.04f), samplesOf(0.09), 0.28f);
    kit::addRoom(out, 0.35f, 0.65f, 0.3f, 0.12f, 0.0f);
    out.resize(samplesOf(0.26));
    kit::fadeOutTail(out, 0.06f);
    normalizePeak(out, -2.5f);
    return out;
}

Mono makeMoney() {
    Mono out(samplesOf(0.46), 0.0f);
    // Coins clinking onto a pile: three bright strikes, the last one ringing.
    constexpr std::array<float, 3> HZ = {2093.0f, 2489.0f, 3136.0f};
    constexpr std::array<float, 3> AT = {0.0f, 0.065f, 0.13f};
    constexpr std::array<float, 3> RING = {0.07f, 0.08f, 0.2f};
    Noise n(0xC011u);
    for (std::size_t k = 0; k < HZ.size(); ++k) {
        // Each bell lasts 0.33 s, so the last one, struck at 0.13 s, ends exactly at the 0.46 s
        // buffer's end.
        Mono coin = kit::bell(HZ[k], 0.33f, RING[k], COIN_RATIOS.data(), COIN_LEVELS.data(), 4);
        // A fresh filter per coin starts each strike without ringing left from the one before,
        // while the shared noise source gives each a different grain.
        Svf sheen(7000.0f, 0.7f);
        for (std::size_t i = 0; i < samplesOf(0.01); ++i)
            coin[i] += sheen.high(n.white()) * decay(static_cast<float>(i) / SAMPLE_RATE, 0.002f) * 0.6f;
        mixInto(out, coin, samplesOf(AT[k]), k == 2 ? 1.0f : 0.75f);
    }
    kit::addRoom(out, 0.35f, 0.7f, 0.25f, 0.12f, 0.0f);
    out.resize(samplesOf(0.46));
    kit::fadeOutTail(out, 0.08f);
    normalizePeak(out, -2.0f);
    return out;
}

Mono makeNuke() {
    const float seconds = 1.9f;
    Mono out(samplesOf(seconds));
    Noise n(0x00CEu);
    Svf crackFilter(900.0f, 0.7f), rumbleFilter(380.0f, 0.8f), debrisFilter(1800.0f, 0.7f);
    Oscillator boom;
    float brown = 0.0f, flutter = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        // Crack, rumble and debris are all shaped from this one noise sample, so they read as a
        // single blast; flutter draws its own.
        float w = n.white();
        float crack = crackFilter.high(w) * decay(t, 0.025f) * 0.9f;
        float low = boom.sine(sweep(t, 95.0f, 32.0f, 0.25f)) * decay(t, 0.45f) * 1.1f;
        // A leaky sum turns white noise into a low rumble. The leak bounds it: a steady input of 1
        // would settle at 0.05 / 0.005 = 10.
        brown = 0.995f * brown + 0.05f * w;
        // The pull back to zero is very weak here, so the rumble's loudness drifts over a second
        // or more instead of trembling.
        flutter += 0.0008f * (n.white() - flutter * 0.02f);
        float rumbleLevel = std::min(1.0f, t / 0.04f) * decay(t, 0.6f) * (1.0f + 2.5f * flutter);
        float rumble = rumbleFilter.low(brown) * rumbleLevel * 2.2f;
        float debris = debrisFilter.low(w) * std::min(1.0f, t / 0.01f) * decay(t, 0.3f) * 0.9f;
        // The 0.5 ms ramp comes before saturation so the sum starts from zero, and saturating the
        // sum makes the layers squash one another.
        out[i] = saturate((crack + low + rumble + debris) * std::min(1.0f, t / 0.0005f), 2.0f);
    }
    // No resize follows, so the effect keeps the length that addRoom leaves.
    kit::addRoom(out, 1.0f, 0.82f, 0.6f, 0.3f, 0.0f);
    kit::fadeOutTail(out, 0.45f);
    normalizePeak(out, -1.0f);
    return out;
}

Mono makeWaveComplete() {
    Mono out(samplesOf(1.85), 0.0f);
    // G4 C5 E5 pickups into a held C major chord, with a drum hit on the arrival.
    const float pickup = 0.11f;
    // Each pickup lasts 0.088 + 0.05 = 0.138 s but the next starts after 0.11 s, so the notes
    // overlap slightly and leave no gap.
    mixInto(out, brass(67.0f, pickup * 0.8f, 0.05f, 0xA001u), 0, 0.7f);
    mixInto(out, brass(72.0f, pickup * 0.8f, 0.05f, 0xA002u), samplesOf(pickup), 0.75f);
    mixInto(out, brass(76.0f, pickup * 0.8f, 0.05f, 0xA003u), samplesOf(2 * pickup), 0.8f);
    // The chord and the drum share this start, 0.33 s in. The chord ends at 0.33 + 1.0 + 0.35 =
    // 1.68 s, which leaves 0.17 s of the buffer for the room.
    const std::size_t arrive = samplesOf(3 * pickup);
    const float hold = 1.0f;
    mixInto(out, brass(79.0f, hold, 0.35f, 0xA004u), arrive, 0.85f);
    mixInto(out, brass(76.0f, hold, 0.35f, 0xA005u), arrive, 0.6f);
    mixInto(out, brass(72.0f, hold, 0.35f, 0xA006u), arrive, 0.6f);
    mixInto(out, brass(60.0f, hold, 0.35f, 0xA007u), arrive, 0.5f);
    mixInto(out, brass(48.0f, hold, 0.35f, 0xA008u), arrive, 0.45f);
    Noise n(0xA009u);
    Oscillator drum;
    Svf skin(600.0f, 0.8f);
    Mono hit(samplesOf(0.6));
    for (std::size_t i = 0; i < hit.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        hit[i] = (drum.sine(sweep(t, 140.0f, 98.0f, 0.08f)) * decay(t, 0.25f) +
                  skin.low(n.white()) * decay(t, 0.05f)) *
                 std::min(1.0f, t / 0.001f);
    }
    mixInto(out, hit, arrive, 0.8f);
    // The room goes on after the last layer is mixed, so brass and drum sound in the same space.
    kit::addRoom(out, 0.9f, 0.8f, 0.4f, 0.3f, 0.0f);
    out.resize(samplesOf(1.85));
    kit::fadeOutTail(out, 0.3f);
    normalizePeak(out, -1.5f);
    return out;
}

}  // namespace assetbake::sound
