// The battle loop: a driving groove over A minor, with an intro groove, the main theme, and a
// half-time lift into a fill that lands back on the opening crash (the loop restarts each wave).
#include <array>

#include "Instruments.h"
#include "Music.h"
#include "RenderCache.h"
#include "Reverb.h"
#include "Score.h"

namespace assetbake::sound {

namespace {

namespace ins = instruments;

constexpr std::size_t STEP = 5250;  // one sixteenth at 126 beats a minute, exactly
constexpr int STEPS_PER_BAR = 16;
constexpr int BARS = 24;
constexpr float STEP_SECONDS = static_cast<float>(STEP) / SAMPLE_RATE;

struct Chord {
    int bass;
    std::array<int, 3> tones;
};

constexpr Chord AM{45, {57, 60, 64}};
constexpr Chord F{41, {57, 60, 65}};
constexpr Chord C{48, {55, 60, 64}};
constexpr Chord G{43, {55, 59, 62}};
constexpr Chord E{40, {56, 59, 64}};
constexpr Chord DM{38, {57, 62, 65}};

constexpr std::array<Chord, BARS> PROGRESSION = {
    AM, F,  C, G, AM, F, G, E,  // groove
    AM, F,  C, G, AM, F, G, E,  // theme
    DM, AM, F, E, DM, F, G, E,  // lift and fill
};

// The theme (bars 8-15) and its soaring variation (bars 16-23).
constexpr const char* THEME =
    "A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2 "
    "F5:6 E5:2 C5:4 A4:4 "
    "G4:2 C5:2 E5:4 G5:4 E5:2 C5:2 "
    "D5:6 B4:2 G4:4 r:4 "
    "A4:2 C5:2 E5:4 A5:4 G5:2 E5:2 "
    "F5:4 E5:2 F5:2 A5:4 F5:4 "
    "G5:4 F5:2 E5:2 D5:4 B4:4 "
    "G#4:4 B4:4 E5:6 r:2";
constexpr const char* VARIATION =
    "D5:8 F5:4 A5:4 "
    "C6:8 B5:4 A5:4 "
    "A5:6 G5:2 F5:4 E5:4 "
    "E5:4 G#5:4 B5:8 "
    "D6:4 C6:2 A5:2 F5:4 A5:4 "
    "C6:6 A5:2 F5:4 C5:4 "
    "B5:4 A5:2 G5:2 D5:4 G5:4 "
    "G#5:4 B5:4 E6:4 r:4";
// A short answering hook on the pluck in the second half of the groove (bars 4-7).
constexpr const char* HOOK =
    "r:8 E5:2 D5:2 C5:2 B4:2 "
    "A4:4 r:12 "
    "r:8 G5:2 F5:2 E5:2 D5:2 "
    "E5:4 r:4 G#5:2 B5:2 E6:4";

std::size_t at(int bar, int step) {
    return static_cast<std::size_t>(bar * STEPS_PER_BAR + step) * STEP;
}

std::uint32_t seedOf(int bar, int step, int voice) {
    return 0x1000193u * static_cast<std::uint32_t>(bar * 64 + step * 4 + voice + 1) ^ 0xBAC0u;
}

bool isBreak(int bar) {
    return bar >= 16 && bar < 20;
}

void addDrums(Sequencer& seq, RenderCache& cache) {
    auto kick = [&](float punch) -> const Mono& {
        auto key = static_cast<std::uint32_t>(punch * 100.0f);
        return cache.get(1, key, 0, 0, [&] { return ins::kick(punch); });
    };
    // Each sixteenth of the bar has its own hat and snare grain, the same in every bar.
    auto hat = [&](float decaySeconds, int step) -> const Mono& {
        auto key = static_cast<std::uint32_t>(decaySeconds * 1000.0f);
        return cache.get(2, key, step, 0, [&] { return ins::hat(decaySeconds, seedOf(0, step, 2)); });
    };
    auto snare = [&](float velocity, int step) -> const Mono& {
        auto key = static_cast<std::uint32_t>(velocity * 100.0f);
        return cache.get(3, key, step, 0, [&] { return ins::snare(velocity, seedOf(0, step, 1)); });
    };
    for (int bar = 0; bar < BARS; ++bar) {
        bool fillBar = bar == BARS - 1;
        if (bar == 0 || bar == 8 || bar == 20)
            seq.add(ins::crash(seedOf(bar, 0, 9)), at(bar, 0), 0.32f, -0.25f, 0.25f);
        if (bar == 16)
            seq.add(ins::crash(seedOf(bar, 0, 9)), at(bar, 0), 0.18f, 0.25f, 0.3f);

        if (isBreak(bar)) {
            // Half time: the kick breathes, the snare moves to beat three.
            seq.add(kick(0.8f), at(bar, 0), 0.65f, 0.0f, 0.03f);
            seq.add(kick(0.5f), at(bar, 10), 0.45f, 0.0f, 0.03f);
            seq.add(snare(0.85f, 8), at(bar, 8), 0.7f, 0.05f, 0.25f);
            if (bar == 19) {
                for (int s = 12; s < 16; ++s)
                    seq.add(snare(0.3f + 0.12f * (s - 12), s), at(bar, s), 0.6f, 0.05f, 0.2f);
            }
            for (int s = 0; s < 16; s += 2)
                seq.add(hat(0.02f, s), at(bar, s), s % 4 == 2 ? 0.21f : 0.12f, 0.35f, 0.05f);
            continue;
        }

        const bool even = bar % 2 == 0;
        for (int s : {0, 8})
            seq.add(kick(1.0f), at(bar, s), 0.72f, 0.0f, 0.02f);
        if (even) {
            seq.add(kick(0.6f), at(bar, 10), 0.52f, 0.0f, 0.02f);
        } else {
            seq.add(kick(0.6f), at(bar, 6), 0.5f, 0.0f, 0.02f);
        }
        seq.add(snare(1.0f, 4), at(bar, 4), 0.75f, 0.05f, 0.2f);
        if (!fillBar) {
            seq.add(snare(1.0f, 12), at(bar, 12), 0.75f, 0.05f, 0.2f);
            if (!even)
                seq.add(snare(0.3f, 15), at(bar, 15), 0.45f, 0.05f, 0.1f);
        }

        const bool busyHats = bar >= 8;
        const int hatEnd = fillBar ? 8 : 16;
        for (int s = 0; s < hatEnd; ++s) {
            bool openHat = !even && s == 14;
            if (s % 2 == 1 && !busyHats)
                continue;
            float level = s % 2 == 1 ? 0.08f : (s % 4 == 2 ? 0.22f : 0.14f);
            seq.add(hat(openHat ? 0.11f : 0.022f, s), at(bar, s), openHat ? 0.17f : level, 0.35f, 0.05f);
        }

        if (fillBar) {
            // Toms down the kit, then a snare run into the opening crash.
            seq.add(ins::tom(196.0f, seedOf(bar, 8, 3)), at(bar, 8), 0.6f, -0.4f, 0.2f);
            seq.add(ins::tom(147.0f, seedOf(bar, 10, 3)), at(bar, 10), 0.6f, 0.0f, 0.2f);
            seq.add(ins::tom(110.0f, seedOf(bar, 12, 3)), at(bar, 12), 0.65f, 0.4f, 0.2f);
            for (int s = 13; s < 16; ++s)
                seq.add(snare(0.6f + 0.15f * (s - 13), s), at(bar, s), 0.68f, 0.05f, 0.2f);
        }
    }
}

void addBass(Sequencer& seq, RenderCache& cache) {
    auto bass = [&](int midi, float gateSteps, float brightness) -> const Mono& {
        return cache.get(4, midi, static_cast<std::uint32_t>(gateSteps * 100.0f),
                         static_cast<std::uint32_t>(brightness * 1000.0f),
                         [&] { return ins::synthBass(midi, STEP_SECONDS * gateSteps, brightness); });
    };
    constexpr std::array<int, 8> EIGHTHS = {0, 0, 12, 0, 0, 0, 12, 7};
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = PROGRESSION[bar];
        if (isBreak(bar)) {
            seq.add(bass(chord.bass, 7.5f, 0.35f), at(bar, 0), 0.4f, 0.0f);
            seq.add(bass(chord.bass, 5.5f, 0.3f), at(bar, 8), 0.36f, 0.0f);
            if (bar == 19)
                seq.add(bass(chord.bass + 12, 1.6f, 0.6f), at(bar, 14), 0.32f, 0.0f);
            continue;
        }
        float bright = bar < 4 ? 0.5f : (bar < 8 ? 0.65f : 0.8f);
        for (int k = 0; k < 8; ++k) {
            float accent = k % 2 == 0 ? 1.0f : 0.8f;
            seq.add(bass(chord.bass + EIGHTHS[k], 1.55f, bright * accent), at(bar, 2 * k), 0.33f * accent,
                    0.0f);
        }
    }
}

void addPad(Sequencer& seq, RenderCache& cache) {
    const float gate = STEP_SECONDS * STEPS_PER_BAR - 0.25f;
    for (int bar = 0; bar < BARS; ++bar) {
        float cutoff = isBreak(bar) ? 2200.0f : 1500.0f;
        float level = isBreak(bar) ? 0.15f : 0.11f;
        for (int v = 0; v < 3; ++v) {
            int note = PROGRESSION[bar].tones[v];
            for (int side = 0; side < 2; ++side) {
                const Mono& voice = cache.get(5, note, side, static_cast<std::uint32_t>(cutoff), [&] {
                    return ins::pad(note, gate, cutoff, seedOf(0, note, 20 + side));
                });
                seq.add(voice, at(bar, 0), level, side == 0 ? -0.7f : 0.7f, 0.5f);
            }
        }
    }
}

void addArpeggio(Sequencer& seq, RenderCache& cache) {
    constexpr std::array<int, 8> ORDER = {0, 1, 2, 3, 2, 1, 3, 2};  // 3 = root an octave up
    for (int bar = 0; bar < BARS; ++bar) {
        if (isBreak(bar) && bar < 18)
            continue;
        const Chord& chord = PROGRESSION[bar];
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            int idx = ORDER[s % 8];
            int note = (idx == 3 ? chord.tones[0] + 12 : chord.tones[idx]) + 12;
            float bright = 0.35f + 0.3f * std::sin(PI * static_cast<float>(s) / STEPS_PER_BAR);
            float level = (s % 4 == 0 ? 0.16f : 0.12f) * (isBreak(bar) ? 0.7f : 1.0f);
            seq.add(cache.get(6, note, s, 0, [&] { return ins::pluck(note, bright); }), at(bar, s), level,
                    0.35f, 0.15f, 0.35f);
        }
    }
}

void addMelodies(Sequencer& seq) {
    for (const ScoreNote& n : parseMelody(THEME, 8 * STEPS_PER_BAR)) {
        float gate = n.length * STEP_SECONDS - 0.03f;
        seq.add(ins::lead(n.midi, gate), n.step * STEP, 0.42f, -0.1f, 0.25f, 0.3f);
    }
    for (const ScoreNote& n : parseMelody(VARIATION, 16 * STEPS_PER_BAR)) {
        float gate = n.length * STEP_SECONDS - 0.03f;
        seq.add(ins::lead(n.midi, gate), n.step * STEP, 0.38f, 0.1f, 0.35f, 0.4f);
    }
    for (const ScoreNote& n : parseMelody(HOOK, 4 * STEPS_PER_BAR))
        seq.add(ins::pluck(n.midi, 0.8f), n.step * STEP, 0.3f, -0.45f, 0.2f, 0.45f);
}

}  // namespace

Stereo makeBackingMusic() {
    Sequencer seq(at(BARS, 0));
    RenderCache cache;
    addDrums(seq, cache);
    addBass(seq, cache);
    addPad(seq, cache);
    addArpeggio(seq, cache);
    addMelodies(seq);
    Reverb room(0.8f, 0.8f, 0.35f);
    SendSettings sends;
    sends.echoDelay = STEP * 3;  // a dotted eighth
    sends.echoFeedback = 0.38f;
    sends.echoLevel = 0.5f;
    sends.echoToRoom = 0.3f;
    sends.roomLevel = 0.55f;
    Stereo mix = seq.render(room, sends);
    startAtQuietPoint(mix, samplesOf(0.03));
    normalizeStereo(mix, -4.0f);
    return mix;
}

}  // namespace assetbake::sound
