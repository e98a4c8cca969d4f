// The battle loop: a driving groove over A minor that runs through eight sections before its
// final fill lands back on the opening crash (the loop restarts each wave):
//   bars  0-7   intro groove, with a plucked hook in its second half
//   bars  8-15  the main theme
//   bars 16-23  the lift: half time, then full time under a soaring variation
//   bars 24-31  a bridge in C major on four-to-the-floor drums
//   bars 32-35  breakdown: drums out, a plucked echo tune over a dark pad
//   bars 36-39  build: snare roll, rising noise, the filters opening
//   bars 40-47  the theme again, varied, with ghost notes and the hook as a counter-line
//   bars 48-55  the lift in full time with a new variation, ending in the big fill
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
constexpr int BARS = 56;
constexpr float STEP_SECONDS = static_cast<float>(STEP) / SAMPLE_RATE;

enum class Section { Intro, Theme, Lift, Bridge, Breakdown, Build, Reprise, Finale };

struct SectionStart {
    Section section;
    int firstBar;
};

constexpr std::array<SectionStart, 8> SECTIONS = {{
    {Section::Intro, 0},
    {Section::Theme, 8},
    {Section::Lift, 16},
    {Section::Bridge, 24},
    {Section::Breakdown, 32},
    {Section::Build, 36},
    {Section::Reprise, 40},
    {Section::Finale, 48},
}};

SectionStart sectionOf(int bar) {
    SectionStart found = SECTIONS[0];
    for (const SectionStart& s : SECTIONS)
        if (bar >= s.firstBar)
            found = s;
    return found;
}

// Bars into the bar's own section.
int barInSection(int bar) {
    return bar - sectionOf(bar).firstBar;
}

bool isHalfTime(int bar) {
    return sectionOf(bar).section == Section::Lift && barInSection(bar) < 4;
}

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
    AM, F,  C,  G,  AM, F, G, E,  // intro groove
    AM, F,  C,  G,  AM, F, G, E,  // theme
    DM, AM, F,  E,  DM, F, G, E,  // lift
    C,  G,  AM, F,  C,  G, F, G,  // bridge, in the relative major
    F,  C,  G,  AM,               // breakdown
    F,  G,  E,  E,                // build
    AM, F,  C,  G,  AM, F, G, E,  // theme again
    DM, AM, F,  E,  DM, F, G, E,  // lift in full time, into the fill
};

// The theme (bars 8-15) and its return (bars 40-47).
constexpr const char* THEME =
    "A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2 "
    "F5:6 E5:2 C5:4 A4:4 "
    "G4:2 C5:2 E5:4 G5:4 E5:2 C5:2 "
    "D5:6 B4:2 G4:4 r:4 "
    "A4:2 C5:2 E5:4 A5:4 G5:2 E5:2 "
    "F5:4 E5:2 F5:2 A5:4 F5:4 "
    "G5:4 F5:2 E5:2 D5:4 B4:4 "
    "G#4:4 B4:4 E5:6 r:2";
constexpr const char* THEME_AGAIN =
    "A4:2 C5:2 E5:2 A5:2 G5:2 E5:2 D5:2 E5:2 "
    "F5:4 A5:2 G5:2 F5:2 E5:2 C5:4 "
    "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 "
    "D5:4 G5:4 B5:4 r:2 A5:1 B5:1 "
    "C6:6 B5:2 A5:4 E5:4 "
    "F5:2 A5:2 C6:4 A5:4 F5:4 "
    "G5:2 B5:2 D6:4 C6:2 B5:2 G5:4 "
    "G#5:4 B5:4 E6:6 r:2";
// The soaring variations over the lift (bars 16-23, then 48-55).
constexpr const char* VARIATION =
    "D5:8 F5:4 A5:4 "
    "C6:8 B5:4 A5:4 "
    "A5:6 G5:2 F5:4 E5:4 "
    "E5:4 G#5:4 B5:8 "
    "D6:4 C6:2 A5:2 F5:4 A5:4 "
    "C6:6 A5:2 F5:4 C5:4 "
    "B5:4 A5:2 G5:2 D5:4 G5:4 "
    "G#5:4 B5:4 E6:4 r:4";
constexpr const char* FINAL_VARIATION =
    "A5:4 F5:2 D5:2 F5:4 A5:2 D6:2 "
    "C6:6 E6:2 C6:4 A5:4 "
    "C6:4 A5:2 F5:2 A5:4 C6:4 "
    "B5:6 G#5:2 E5:4 B5:4 "
    "D6:6 C6:2 A5:4 F5:4 "
    "A5:2 C6:2 F6:4 E6:4 C6:4 "
    "D6:4 B5:2 G5:2 B5:4 D6:4 "
    "E6:8 r:8";
// The bridge tune (bars 24-31): the lead plays it an octave below, the pluck as written.
constexpr const char* BRIDGE_TUNE =
    "E5:3 G5:3 C6:2 G5:4 E5:4 "
    "D5:3 G5:3 B5:2 D6:4 B5:4 "
    "C6:6 B5:2 A5:4 E5:4 "
    "F5:4 A5:4 C6:4 A5:4 "
    "G5:3 E5:3 C5:2 E5:4 G5:4 "
    "B5:3 D6:3 B5:2 G5:8 "
    "A5:4 C6:4 F6:4 E6:2 D6:2 "
    "D6:8 B5:4 G5:4";
// The plucked echo tune of the breakdown and build (bars 32-37), then the lead's climb (38-39).
constexpr const char* ECHO_TUNE =
    "A5:4 r:4 C6:2 A5:2 F5:4 "
    "G5:4 r:4 E5:2 G5:2 C6:4 "
    "B5:4 r:4 D6:2 B5:2 G5:4 "
    "A5:4 r:4 E5:2 C5:2 A4:4 "
    "A5:4 r:4 C6:2 A5:2 F5:4 "
    "B5:4 r:4 D6:2 B5:2 G5:4";
constexpr const char* CLIMB = "E5:8 B4:4 E5:4 G#5:8 B5:6 r:2";
// A short answering hook on the pluck in the second half of the intro (bars 4-7), and again
// as a counter-line under the theme's return (bars 44-47).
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

// Settings stored in cache keys, in hundredths.
std::uint32_t keyOf(float v) {
    return static_cast<std::uint32_t>(std::lround(v * 100.0f));
}

class Drums {
public:
    Drums(Sequencer& seq, RenderCache& cache) : _seq(seq), _cache(cache) {}

    void kick(int bar, int step, float punch, float gain) {
        const Mono& k = _cache.get(1, keyOf(punch), 0, 0, [&] { return ins::kick(punch); });
        _seq.add(k, at(bar, step), gain, 0.0f, 0.03f);
    }
    // Each sixteenth of the bar has its own hat and snare grain, the same in every bar.
    void hat(int bar, int step, float decaySeconds, float gain) {
        auto key = static_cast<std::uint32_t>(std::lround(decaySeconds * 1000.0f));
        const Mono& h =
            _cache.get(2, key, step, 0, [&] { return ins::hat(decaySeconds, seedOf(0, step, 2)); });
        _seq.add(h, at(bar, step), gain, 0.35f, 0.05f);
    }
    void snare(int bar, int step, float velocity, float gain, float room = 0.2f) {
        const Mono& s =
            _cache.get(3, keyOf(velocity), step, 0, [&] { return ins::snare(velocity, seedOf(0, step, 1)); });
        _seq.add(s, at(bar, step), gain, 0.05f, room);
    }
    void crash(int bar, float gain, float pan, float room) {
        _seq.add(ins::crash(seedOf(bar, 0, 9)), at(bar, 0), gain, pan, room);
    }
    void tom(int bar, int step, float hz, float gain, float pan) {
        _seq.add(ins::tom(hz, seedOf(bar, step, 3)), at(bar, step), gain, pan, 0.2f);
    }

    // The main beat: kicks on one and three with a pushed third kick, snare on two and four.
    void groove(int bar, bool busyHats, bool ghosts, bool openEveryBar, bool snareOnFour) {
        const bool even = bar % 2 == 0;
        for (int s : {0, 8})
            kick(bar, s, 1.0f, 0.72f);
        if (even)
            kick(bar, 10, 0.6f, 0.52f);
        else
            kick(bar, 6, 0.6f, 0.5f);
        snare(bar, 4, 1.0f, 0.75f);
        if (snareOnFour) {
            snare(bar, 12, 1.0f, 0.75f);
            if (!even)
                snare(bar, 15, 0.3f, 0.45f, 0.1f);
        }
        if (ghosts)
            snare(bar, even ? 7 : 10, 0.25f, 0.36f, 0.1f);
        for (int s = 0; s < 16; ++s) {
            bool openHat = (openEveryBar || !even) && s == 14;
            if (s % 2 == 1 && !busyHats)
                continue;
            float level = s % 2 == 1 ? 0.08f : (s % 4 == 2 ? 0.22f : 0.14f);
            hat(bar, s, openHat ? 0.11f : 0.022f, openHat ? 0.17f : level);
        }
    }

private:
    Sequencer& _seq;
    RenderCache& _cache;
};

void addDrums(Sequencer& seq, RenderCache& cache) {
    Drums d(seq, cache);
    for (int bar : {0, 8, 20, 40, 48})
        d.crash(bar, 0.32f, -0.25f, 0.25f);
    for (int bar : {16, 28, 44, 52})
        d.crash(bar, 0.18f, 0.25f, 0.3f);
    d.crash(24, 0.26f, -0.25f, 0.25f);
    d.crash(32, 0.22f, 0.0f, 0.45f);

    for (int bar = 0; bar < BARS; ++bar) {
        const Section section = sectionOf(bar).section;
        const int inSection = barInSection(bar);
        if (isHalfTime(bar)) {
            // Half time: the kick breathes, the snare moves to beat three.
            d.kick(bar, 0, 0.8f, 0.65f);
            d.kick(bar, 10, 0.5f, 0.45f);
            d.snare(bar, 8, 0.85f, 0.7f, 0.25f);
            if (inSection == 3) {
                for (int s = 12; s < 16; ++s)
                    d.snare(bar, s, 0.3f + 0.12f * static_cast<float>(s - 12), 0.6f);
            }
            for (int s = 0; s < 16; s += 2)
                d.hat(bar, s, 0.02f, s % 4 == 2 ? 0.21f : 0.12f);
            continue;
        }
        switch (section) {
            case Section::Intro:
                d.groove(bar, false, false, false, true);
                break;
            case Section::Theme:
                d.groove(bar, true, false, false, true);
                break;
            case Section::Lift:
                // Full time again; the last bar picks up into the bridge.
                d.groove(bar, true, false, false, true);
                if (inSection == 7) {
                    d.snare(bar, 14, 0.5f, 0.55f);
                    d.snare(bar, 15, 0.7f, 0.6f);
                }
                break;
            case Section::Bridge: {
                // Four to the floor with open hats on the off-beats.
                const bool fill = inSection == 7;
                for (int s = 0; s < 16; s += 4)
                    d.kick(bar, s, s % 8 == 0 ? 1.0f : 0.6f, s % 8 == 0 ? 0.62f : 0.32f);
                d.snare(bar, 4, 1.0f, 0.6f);
                if (!fill)
                    d.snare(bar, 12, 1.0f, 0.6f);
                for (int s = 0; s < (fill ? 12 : 16); ++s) {
                    if (s % 4 == 2)
                        d.hat(bar, s, 0.09f, 0.15f);
                    else
                        d.hat(bar, s, 0.022f, s % 2 == 1 ? 0.07f : 0.1f);
                }
                if (fill) {
                    for (int s = 12; s < 16; ++s)
                        d.snare(bar, s, 0.4f + 0.15f * static_cast<float>(s - 12), 0.6f);
                }
                break;
            }
            case Section::Breakdown:
                // Only a heartbeat kick and soft hats under the echoes.
                if (inSection % 2 == 0)
                    d.kick(bar, 0, 0.5f, 0.5f);
                for (int s = 2; s < 16; s += 4)
                    d.hat(bar, s, 0.03f, 0.1f);
                break;
            case Section::Build: {
                // Kicks on every beat under a snare roll that doubles its pace each bar.
                for (int s = 0; s < 16; s += 4)
                    d.kick(bar, s, 0.8f, 0.5f);
                const int every = inSection == 0 ? 8 : (inSection == 1 ? 4 : (inSection == 2 ? 2 : 1));
                for (int s = inSection == 0 ? 4 : 0; s < 16; s += every) {
                    float rise = static_cast<float>(inSection * 16 + s) / 64.0f;
                    float velocity = std::round((0.35f + 0.6f * rise) * 20.0f) / 20.0f;
                    d.snare(bar, s, velocity, 0.4f + 0.2f * rise);
                }
                for (int s = 0; s < 16; s += 2)
                    d.hat(bar, s, 0.02f, 0.08f + 0.02f * static_cast<float>(inSection));
                break;
            }
            case Section::Reprise:
                d.groove(bar, true, true, false, inSection != 7);
                if (inSection == 7) {
                    // Toms into the last lift.
                    d.tom(bar, 12, 196.0f, 0.55f, -0.4f);
                    d.tom(bar, 13, 147.0f, 0.55f, 0.0f);
                    d.tom(bar, 14, 147.0f, 0.5f, 0.0f);
                    d.tom(bar, 15, 110.0f, 0.6f, 0.4f);
                }
                break;
            case Section::Finale:
                if (bar == BARS - 1) {
                    // Toms down the kit, then a snare run into the opening crash.
                    for (int s : {0, 8})
                        d.kick(bar, s, 1.0f, 0.72f);
                    d.kick(bar, 6, 0.6f, 0.5f);
                    d.snare(bar, 4, 1.0f, 0.75f);
                    for (int s = 0; s < 8; ++s)
                        d.hat(bar, s, 0.022f, s % 2 == 1 ? 0.08f : (s % 4 == 2 ? 0.22f : 0.14f));
                    d.tom(bar, 8, 196.0f, 0.6f, -0.4f);
                    d.tom(bar, 10, 147.0f, 0.6f, 0.0f);
                    d.tom(bar, 12, 110.0f, 0.65f, 0.4f);
                    for (int s = 13; s < 16; ++s)
                        d.snare(bar, s, 0.6f + 0.15f * static_cast<float>(s - 13), 0.68f);
                } else {
                    d.groove(bar, true, true, true, true);
                }
                break;
        }
    }
    // Noise swells through the build and stops dead on the theme's downbeat.
    seq.add(ins::riser(4.0f * STEPS_PER_BAR * STEP_SECONDS, 0x215Eu), at(36, 0), 0.16f, 0.0f, 0.3f, 0.15f);
}

void addBass(Sequencer& seq, RenderCache& cache) {
    auto bass = [&](int midi, float gateSteps, float brightness) -> const Mono& {
        return cache.get(4, midi, keyOf(gateSteps), keyOf(brightness),
                         [&] { return ins::synthBass(midi, STEP_SECONDS * gateSteps, brightness); });
    };
    constexpr std::array<int, 8> EIGHTHS = {0, 0, 12, 0, 0, 0, 12, 7};
    constexpr std::array<int, 8> BOUNCE = {0, 12, 0, 12, 0, 12, 7, 12};
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = PROGRESSION[bar];
        const Section section = sectionOf(bar).section;
        const int inSection = barInSection(bar);
        if (isHalfTime(bar)) {
            seq.add(bass(chord.bass, 7.5f, 0.35f), at(bar, 0), 0.4f, 0.0f);
            seq.add(bass(chord.bass, 5.5f, 0.3f), at(bar, 8), 0.36f, 0.0f);
            if (inSection == 3)
                seq.add(bass(chord.bass + 12, 1.6f, 0.6f), at(bar, 14), 0.32f, 0.0f);
            continue;
        }
        if (section == Section::Breakdown) {
            seq.add(bass(chord.bass, 15.0f, 0.25f), at(bar, 0), 0.38f, 0.0f);
            continue;
        }
        const auto& pattern = section == Section::Bridge ? BOUNCE : EIGHTHS;
        for (int k = 0; k < 8; ++k) {
            float bright = 0.8f;
            if (section == Section::Intro)
                bright = inSection < 4 ? 0.5f : 0.65f;
            else if (section == Section::Build)
                bright =
                    std::round((0.3f + 0.5f * static_cast<float>(inSection * 8 + k) / 32.0f) * 20.0f) / 20.0f;
            else if (section == Section::Finale)
                bright = 0.85f;
            float accent = k % 2 == 0 ? 1.0f : 0.8f;
            seq.add(bass(chord.bass + pattern[k], 1.55f, bright * accent), at(bar, 2 * k), 0.33f * accent,
                    0.0f);
        }
    }
}

void addPad(Sequencer& seq, RenderCache& cache) {
    const float gate = STEP_SECONDS * STEPS_PER_BAR - 0.25f;
    for (int bar = 0; bar < BARS; ++bar) {
        const Section section = sectionOf(bar).section;
        float cutoff = 1500.0f;
        float level = 0.11f;
        if (isHalfTime(bar)) {
            cutoff = 2200.0f;
            level = 0.15f;
        } else if (section == Section::Bridge) {
            cutoff = 1900.0f;
            level = 0.1f;
        } else if (section == Section::Breakdown) {
            cutoff = 1100.0f;
            level = 0.18f;
        } else if (section == Section::Build) {
            cutoff = 1300.0f + 300.0f * static_cast<float>(barInSection(bar));
            level = 0.15f;
        } else if (section == Section::Finale) {
            cutoff = 1700.0f;
        }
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
        const Section section = sectionOf(bar).section;
        const int inSection = barInSection(bar);
        if (isHalfTime(bar) && inSection < 2)
            continue;
        const Chord& chord = PROGRESSION[bar];
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            // The bridge bounces on eighths; everywhere else runs in sixteenths.
            if (section == Section::Bridge && s % 2 == 1)
                continue;
            int idx = ORDER[s % 8];
            int note = (idx == 3 ? chord.tones[0] + 12 : chord.tones[idx]) + 12;
            float shape = std::sin(PI * static_cast<float>(s) / STEPS_PER_BAR);
            float bright = 0.35f + 0.3f * shape;
            float level = s % 4 == 0 ? 0.16f : 0.12f;
            if (isHalfTime(bar)) {
                level *= 0.7f;
            } else if (section == Section::Bridge) {
                level *= 1.1f;
            } else if (section == Section::Breakdown) {
                bright = 0.15f + 0.15f * shape;
                level *= 0.55f;
            } else if (section == Section::Build) {
                float rise = static_cast<float>(inSection * 16 + s) / 64.0f;
                bright = 0.2f + 0.5f * rise + 0.15f * shape;
                level *= 0.6f + 0.4f * rise;
            }
            std::uint32_t key = keyOf(bright);
            seq.add(cache.get(6, note, key, 0,
                              [&] { return ins::pluck(note, static_cast<float>(key) / 100.0f); }),
                    at(bar, s), level, 0.35f, 0.15f, 0.35f);
        }
    }
}

void addMelodies(Sequencer& seq, RenderCache& cache) {
    auto lead = [&](const char* text, int firstBar, int transpose, float gain, float pan, float room,
                    float echo) {
        for (const ScoreNote& n : parseMelody(text, firstBar * STEPS_PER_BAR)) {
            int midi = n.midi + transpose;
            const Mono& note = cache.get(7, midi, n.length, 0,
                                         [&] { return ins::lead(midi, n.length * STEP_SECONDS - 0.03f); });
            seq.add(note, n.step * STEP, gain, pan, room, echo);
        }
    };
    auto pluck = [&](const char* text, int firstBar, int transpose, float gain, float pan, float room,
                     float echo) {
        for (const ScoreNote& n : parseMelody(text, firstBar * STEPS_PER_BAR)) {
            int midi = n.midi + transpose;
            const Mono& note = cache.get(8, midi, 0, 0, [&] { return ins::pluck(midi, 0.8f); });
            seq.add(note, n.step * STEP, gain, pan, room, echo);
        }
    };
    pluck(HOOK, 4, 0, 0.3f, -0.45f, 0.2f, 0.45f);
    lead(THEME, 8, 0, 0.42f, -0.1f, 0.25f, 0.3f);
    lead(VARIATION, 16, 0, 0.38f, 0.1f, 0.35f, 0.4f);
    lead(BRIDGE_TUNE, 24, -12, 0.36f, -0.05f, 0.25f, 0.3f);
    pluck(BRIDGE_TUNE, 24, 0, 0.2f, 0.45f, 0.2f, 0.4f);
    pluck(ECHO_TUNE, 32, 0, 0.32f, -0.3f, 0.35f, 0.7f);
    lead(CLIMB, 38, 0, 0.36f, 0.0f, 0.35f, 0.4f);
    lead(THEME_AGAIN, 40, 0, 0.4f, -0.1f, 0.25f, 0.3f);
    pluck(HOOK, 44, 0, 0.24f, -0.5f, 0.2f, 0.45f);
    lead(FINAL_VARIATION, 48, 0, 0.38f, 0.1f, 0.35f, 0.4f);
    pluck(FINAL_VARIATION, 48, -12, 0.16f, -0.4f, 0.2f, 0.3f);
}

}  // namespace

Stereo makeBackingMusic() {
    Sequencer seq(at(BARS, 0));
    RenderCache cache;
    addDrums(seq, cache);
    addBass(seq, cache);
    addPad(seq, cache);
    addArpeggio(seq, cache);
    addMelodies(seq, cache);
    Reverb room(0.8f, 0.8f, 0.35f);
    SendSettings sends;
    sends.echoDelay = STEP * 3;  // a dotted eighth
    sends.echoFeedback = 0.38f;
    sends.echoLevel = 0.5f;
    sends.echoToRoom = 0.3f;
    sends.roomLevel = 0.55f;
    Stereo mix = seq.render(room, sends);
    startAtQuietPoint(mix, samplesOf(0.03));
    normalizeStereo(mix, -4.35f);
    return mix;
}

}  // namespace assetbake::sound
