// The menu loop: slow, moody D minor with a soft pad, a gently syncopated electric piano, a round
// bass and light percussion, in four sections of eight bars:
//   bars  0-7   the chords alone, the percussion joining, a quiet answer high on the piano
//   bars  8-15  a breathy melody
//   bars 16-23  a gentle bridge in F major: the piano sings, then the flute
//   bars 24-31  the melody again, varied, with bell-like replies, turning back to the start
#include <array>

#include "Instruments.h"
#include "Music.h"
#include "Noise.h"
#include "RenderCache.h"
#include "Reverb.h"
#include "Score.h"

namespace assetbake::sound {

namespace {

namespace ins = instruments;

constexpr std::size_t STEP = 7350;  // one sixteenth at 90 beats a minute, exactly
constexpr int STEPS_PER_BAR = 16;
constexpr int BARS = 32;
constexpr float STEP_SECONDS = static_cast<float>(STEP) / SAMPLE_RATE;

struct Chord {
    int bass;
    std::array<int, 4> tones;
};

constexpr Chord DM9{38, {53, 57, 60, 64}};
constexpr Chord DM9_F{41, {53, 57, 60, 64}};
constexpr Chord BBMAJ7{34, {53, 57, 58, 62}};
constexpr Chord GM9{43, {57, 58, 62, 65}};
constexpr Chord ASUS4{33, {57, 62, 64, 69}};
constexpr Chord A7{33, {55, 61, 64, 69}};
constexpr Chord FMAJ7{41, {57, 60, 64, 65}};
constexpr Chord EBMAJ7{39, {55, 58, 62, 63}};
constexpr Chord AM7{45, {55, 60, 64, 69}};
constexpr Chord CSUS4{36, {55, 60, 65, 67}};
constexpr Chord C7{36, {55, 58, 64, 67}};

// Each bar holds two half-bar chords.
constexpr std::array<std::array<Chord, 2>, BARS> PROGRESSION = {{
    {DM9, DM9},
    {BBMAJ7, BBMAJ7},
    {GM9, GM9},
    {ASUS4, A7},
    {DM9, DM9},
    {BBMAJ7, BBMAJ7},
    {FMAJ7, FMAJ7},
    {A7, A7},
    {GM9, GM9},
    {DM9_F, DM9_F},
    {EBMAJ7, EBMAJ7},
    {BBMAJ7, BBMAJ7},
    {GM9, GM9},
    {BBMAJ7, BBMAJ7},
    {ASUS4, ASUS4},
    {A7, A7},
    // The bridge.
    {FMAJ7, FMAJ7},
    {AM7, AM7},
    {BBMAJ7, BBMAJ7},
    {CSUS4, C7},
    {FMAJ7, FMAJ7},
    {DM9, DM9},
    {GM9, GM9},
    {ASUS4, A7},
    // The melody's return.
    {GM9, GM9},
    {DM9_F, DM9_F},
    {EBMAJ7, EBMAJ7},
    {BBMAJ7, BBMAJ7},
    {GM9, GM9},
    {BBMAJ7, BBMAJ7},
    {ASUS4, ASUS4},
    {A7, A7},
}};

bool isBridge(int bar) {
    return bar >= 16 && bar < 24;
}

constexpr const char* MELODY =
    "D5:6 F5:2 A5:8 "
    "G5:4 F5:4 E5:4 D5:4 "
    "D5:8 Bb4:4 G4:4 "
    "A4:12 r:4 "
    "Bb4:4 D5:4 F5:4 A5:4 "
    "A5:8 F5:4 D5:4 "
    "E5:8 D5:4 E5:4 "
    "C#5:8 E5:4 r:4";
constexpr const char* MELODY_AGAIN =
    "D5:4 E5:2 F5:2 A5:4 D6:4 "
    "C6:4 A5:4 G5:2 F5:2 E5:4 "
    "G5:6 F5:2 D5:4 Bb4:4 "
    "D5:4 C5:2 Bb4:2 A4:8 "
    "Bb4:2 D5:2 F5:4 A5:4 Bb5:4 "
    "A5:6 G5:2 F5:4 D5:4 "
    "E5:4 G5:4 F5:2 E5:2 D5:4 "
    "C#5:8 A4:4 r:4";
// The bridge: the piano sings its first half (bars 16-19), the flute the second (bars 20-23).
constexpr const char* BRIDGE_PIANO =
    "C6:4 A5:4 E5:4 F5:4 "
    "E5:8 G5:4 A5:4 "
    "F5:4 D5:4 A5:6 G5:2 "
    "F5:8 E5:4 G5:4";
constexpr const char* BRIDGE_FLUTE =
    "A5:12 G5:2 F5:2 "
    "E5:8 F5:4 A5:4 "
    "D5:8 Bb4:4 D5:4 "
    "D5:8 C#5:8";
// Bell-like replies high on the piano at the ends of bars 24-27.
constexpr const char* REPLIES =
    "r:12 F6:4 "
    "r:12 E6:4 "
    "r:12 D6:4 "
    "r:8 C6:4 A5:4";
// A quiet answer high on the piano in bars 4-7.
constexpr const char* ANSWER =
    "r:8 A5:2 G5:2 F5:4 "
    "E5:8 r:8 "
    "r:8 C6:2 A5:2 G5:4 "
    "E5:8 C#5:4 r:4";

std::size_t at(int bar, int step) {
    return static_cast<std::size_t>(bar * STEPS_PER_BAR + step) * STEP;
}

std::uint32_t seedOf(int bar, int step, int voice) {
    return 0x01000193u * static_cast<std::uint32_t>(bar * 64 + step * 4 + voice + 1) ^ 0x3E25u;
}

void addPad(Sequencer& seq, RenderCache& cache) {
    for (int bar = 0; bar < BARS; ++bar) {
        const auto& halves = PROGRESSION[bar];
        bool split = halves[0].tones != halves[1].tones;
        for (int h = 0; h < (split ? 2 : 1); ++h) {
            float gate = STEP_SECONDS * (split ? 8.0f : 16.0f) - 0.3f;
            // The bridge opens up a little brighter and sits back a little.
            const float cutoff = isBridge(bar) ? 1900.0f : 1600.0f;
            const float level = isBridge(bar) ? 0.078f : 0.085f;
            for (int v = 0; v < 4; ++v) {
                int note = halves[h].tones[v];
                float pan = (v % 2 == 0 ? -0.55f : 0.55f);
                const Mono& voice =
                    cache.get(1, note, (split ? 2u : 0u) | static_cast<std::uint32_t>(v % 2),
                              static_cast<std::uint32_t>(cutoff),
                              [&] { return ins::pad(note, gate, cutoff, seedOf(0, note, 20 + v % 2)); });
                seq.add(voice, at(bar, h * 8), level, pan, 0.6f);
            }
        }
    }
}

void addPiano(Sequencer& seq, RenderCache& cache) {
    // Syncopated broken chords an octave up: steps and which chord tone each plays.
    constexpr std::array<int, 6> STEPS = {0, 3, 6, 8, 11, 14};
    constexpr std::array<int, 6> TONES = {0, 2, 3, 1, 2, 3};
    // In the bridge the chords roll slowly upwards on the beats instead.
    constexpr std::array<int, 4> BRIDGE_STEPS = {0, 4, 8, 12};
    constexpr std::array<int, 4> BRIDGE_TONES = {0, 2, 1, 3};
    Noise feel(0x77E1u);
    for (int bar = 0; bar < BARS; ++bar) {
        const bool bridge = isBridge(bar);
        const std::size_t count = bridge ? BRIDGE_STEPS.size() : STEPS.size();
        for (std::size_t k = 0; k < count; ++k) {
            int s = bridge ? BRIDGE_STEPS[k] : STEPS[k];
            const Chord& chord = PROGRESSION[bar][s < 8 ? 0 : 1];
            int note = chord.tones[bridge ? BRIDGE_TONES[k] : TONES[k]] + 12;
            // Touch varies from note to note, in steps fine enough not to be heard as steps.
            float velocity =
                std::round((0.55f + 0.25f * feel.uniform() + (s == 0 ? 0.1f : 0.0f)) * 32.0f) / 32.0f;
            float gate = STEP_SECONDS * (bridge ? 3.5f : 2.5f);
            const Mono& tone =
                cache.get(2, note, static_cast<std::uint32_t>(velocity * 32.0f), bridge ? 1 : 0,
                          [&] { return ins::electricPiano(note, gate, velocity); });
            seq.add(tone, at(bar, s), bridge ? 0.15f : 0.2f, (k % 2 == 0) ? 0.3f : -0.2f, 0.45f, 0.25f);
        }
    }
    auto sing = [&](const char* text, int firstBar, float velocity, float gain, float pan) {
        for (const ScoreNote& n : parseMelody(text, firstBar * STEPS_PER_BAR)) {
            const Mono& tone =
                cache.get(6, n.midi, n.length, static_cast<std::uint32_t>(velocity * 32.0f),
                          [&] { return ins::electricPiano(n.midi, n.length * STEP_SECONDS, velocity); });
            seq.add(tone, n.step * STEP, gain, pan, 0.5f, 0.5f);
        }
    };
    sing(ANSWER, 4, 0.5f, 0.16f, 0.5f);
    sing(BRIDGE_PIANO, 16, 0.6f, 0.22f, -0.1f);
    sing(REPLIES, 24, 0.45f, 0.13f, 0.55f);
}

void addBass(Sequencer& seq, RenderCache& cache) {
    auto bass = [&](int midi, float gateSteps) -> const Mono& {
        return cache.get(3, midi, static_cast<std::uint32_t>(gateSteps * 10.0f), 0,
                         [&] { return ins::roundBass(midi, STEP_SECONDS * gateSteps); });
    };
    for (int bar = 0; bar < BARS; ++bar) {
        const auto& halves = PROGRESSION[bar];
        if (isBridge(bar) && bar != 23) {
            // Long roots and a soft fifth: the bridge floats.
            seq.add(bass(halves[0].bass, 11.0f), at(bar, 0), 0.36f, 0.0f);
            seq.add(bass(halves[1].bass + 7, 3.5f), at(bar, 12), 0.24f, 0.0f);
        } else if (halves[0].bass != halves[1].bass || bar % 4 == 3) {
            seq.add(bass(halves[0].bass, 7.0f), at(bar, 0), 0.38f, 0.0f);
            seq.add(bass(halves[1].bass, 5.0f), at(bar, 8), 0.34f, 0.0f);
            seq.add(bass(halves[1].bass + 12, 1.5f), at(bar, 14), 0.24f, 0.0f);
        } else {
            seq.add(bass(halves[0].bass, 9.0f), at(bar, 0), 0.38f, 0.0f);
            seq.add(bass(halves[0].bass + 7, 2.5f), at(bar, 10), 0.27f, 0.0f);
            seq.add(bass(halves[0].bass, 2.5f), at(bar, 13), 0.3f, 0.0f);
        }
    }
}

void addDrums(Sequencer& seq, RenderCache& cache) {
    const Mono kick = ins::softKick();
    for (int bar = 2; bar < BARS; ++bar) {
        const bool bridge = isBridge(bar);
        // The bridge drops to a kick on the bar and sparse shakers, the rim returning halfway.
        const bool lightBar = bridge && bar < 20;
        seq.add(kick, at(bar, 0), bridge ? 0.5f : 0.6f, 0.0f, 0.05f);
        if (!lightBar)
            seq.add(kick, at(bar, 10), bridge ? 0.36f : 0.45f, 0.0f, 0.05f);
        if (bar >= 4 && !lightBar)
            seq.add(ins::rim(seedOf(bar, 8, 1)), at(bar, 8), bridge ? 0.2f : 0.3f, 0.15f, 0.35f);
        if (bar % 8 == 7 && bar >= 15) {
            seq.add(ins::rim(seedOf(bar, 14, 1)), at(bar, 14), 0.14f, -0.15f, 0.35f);
            seq.add(ins::rim(seedOf(bar, 15, 1)), at(bar, 15), 0.18f, 0.15f, 0.35f);
        }
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            if ((bar < 4 || lightBar) && s % 2 == 1)
                continue;
            float level = s % 4 == 2 ? 0.26f : (s % 2 == 0 ? 0.15f : 0.08f);
            if (bridge)
                level *= 0.75f;
            // One grain per sixteenth of the bar, the same in every bar.
            const Mono& grain = cache.get(4, s, 0, 0, [&] { return ins::shaker(seedOf(0, s, 2)); });
            seq.add(grain, at(bar, s), level, -0.35f, 0.1f);
        }
        if (bar >= 8 && !bridge) {
            for (int s = 2; s < STEPS_PER_BAR; s += 4)
                seq.add(cache.get(5, s, 0, 0, [&] { return ins::hat(0.03f, seedOf(0, s, 3)); }), at(bar, s),
                        0.09f, 0.4f, 0.1f);
        }
    }
}

void addMelody(Sequencer& seq) {
    auto play = [&](const char* text, int firstBar, float gain, float pan) {
        for (const ScoreNote& n : parseMelody(text, firstBar * STEPS_PER_BAR)) {
            float gate = n.length * STEP_SECONDS - 0.05f;
            seq.add(ins::flute(n.midi, gate, static_cast<std::uint32_t>(n.step + 7)), n.step * STEP, gain,
                    pan, 0.45f, 0.35f);
        }
    };
    play(MELODY, 8, 0.3f, -0.1f);
    play(BRIDGE_FLUTE, 20, 0.27f, 0.05f);
    play(MELODY_AGAIN, 24, 0.3f, -0.1f);
}

}  // namespace

Stereo makeMenusMusic() {
    Sequencer seq(at(BARS, 0));
    RenderCache cache;
    addPad(seq, cache);
    addPiano(seq, cache);
    addBass(seq, cache);
    addDrums(seq, cache);
    addMelody(seq);
    Reverb room(1.0f, 0.86f, 0.45f);
    SendSettings sends;
    sends.echoDelay = STEP * 3;  // a dotted eighth
    sends.echoFeedback = 0.42f;
    sends.echoLevel = 0.45f;
    sends.echoToRoom = 0.4f;
    sends.roomLevel = 0.7f;
    Stereo mix = seq.render(room, sends);
    startAtQuietPoint(mix, samplesOf(0.03));
    normalizeStereo(mix, -5.1f);
    return mix;
}

}  // namespace assetbake::sound
