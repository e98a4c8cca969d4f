// Gunshots, the reload and the weapon pickup's rack.
#include "EffectKit.h"
#include "Effects.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Svf.h"

namespace assetbake::sound {

namespace {

// The recipe for one gunshot. The weapons fill it by position, so inserting or reordering fields
// silently shifts their numbers into the wrong places.
struct ShotShape {
    float seconds;   // rendered length before the room
    float crackTau;  // the supersonic snap
    float crackLevel;
    float crackHighpass;
    float bodyTau;  // the muzzle blast
    float bodyFromHz, bodyToHz, bodySweepTau;
    float thumpFromHz, thumpToHz, thumpTau, thumpLevel;
    // Passed to saturate once the layers are summed, so it acts on the whole shot and not on one
    // layer.
    float drive;
};

Mono renderShot(const ShotShape& shape, std::uint32_t seed) {
    Mono out(samplesOf(shape.seconds));
    Noise n(seed);
    Svf crackFilter(shape.crackHighpass, 0.7f), body;
    Oscillator thump;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        // One noise sample feeds both crack and blast, so the two filters carve parts of the same
        // burst.
        float w = n.white();
        float crack = crackFilter.high(w) * decay(t, shape.crackTau) * shape.crackLevel;
        // The cutoff falls as the blast fades, so the filter is set anew for each sample: the shot
        // opens bright and ends dull.
        body.set(sweep(t, shape.bodyFromHz, shape.bodyToHz, shape.bodySweepTau), 0.8f);
        float blast = body.low(w) * decay(t, shape.bodyTau) * 1.3f;
        // The pitch drops on 0.6 of the thump's own decay time, so it is mostly settled while the
        // thump can still be heard: 24 ms against 40 ms for the pistol.
        float low = thump.sine(sweep(t, shape.thumpFromHz, shape.thumpToHz, shape.thumpTau * 0.6f)) *
                    decay(t, shape.thumpTau) * shape.thumpLevel;
        // The ramp spans about 18 samples, enough to start from zero without softening the attack.
        out[i] = saturate((crack + blast + low) * std::min(1.0f, t / 0.0004f), shape.drive);
    }
    return out;
}

}  // namespace

Mono makePistolShot() {
    ShotShape s{0.26f,  0.007f, 1.7f,  1600.0f, 0.04f, 5500.0f, 800.0f,
                0.035f, 180.0f, 80.0f, 0.04f,   0.45f, 2.2f};
    Mono out = renderShot(s, 0x9157u);
    kit::addRoom(out, 0.35f, 0.72f, 0.4f, 0.22f, 0.05f);
    kit::fadeOutTail(out, 0.08f);
    normalizePeak(out, -3.0f);
    return out;
}

Mono makeRifleShot() {
    // Short and dry so eight or more a second stay apart.
    ShotShape s{0.1f,   0.004f, 1.2f,  2200.0f, 0.016f, 6000.0f, 1200.0f,
                0.015f, 210.0f, 90.0f, 0.02f,   0.5f,   1.8f};
    // At ten shots a second the spacing is 0.1 s, exactly this length. That is why no room is
    // added and why the length is set again after the tick is mixed in.
    Mono out = renderShot(s, 0x21F1u);
    Mono tick = kit::metalClick(3600.0f, 600.0f, 0.006f, 0x21F2u);
    mixInto(out, tick, samplesOf(0.004), 0.15f);
    out.resize(samplesOf(0.1));
    kit::fadeOutTail(out, 0.03f);
    normalizePeak(out, -3.0f);
    return out;
}

Mono makeShotgunShot() {
    ShotShape s{0.45f, 0.012f, 1.6f,  1000.0f, 0.09f, 3500.0f, 400.0f,
                0.07f, 130.0f, 55.0f, 0.07f,   0.55f, 2.6f};
    Mono out = renderShot(s, 0x5607u);
    // A slap back off the walls, darker than the blast.
    Mono echo(out.size());
    // The filtered copy is finished before any mixing, so both echoes repeat the dry shot;
    // filtering out afterwards would put the first echo inside the second.
    Svf dark(1500.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i)
        echo[i] = dark.low(out[i]);
    mixInto(out, echo, samplesOf(0.11), 0.28f);
    mixInto(out, echo, samplesOf(0.23), 0.12f);
    kit::addRoom(out, 0.6f, 0.78f, 0.45f, 0.25f, 0.0f);
    // An echo of 0.45 s starting at 0.23 s would run to 0.68 s, so the effect is held to 0.52 s
    // and the fade hides the cut.
    out.resize(samplesOf(0.52));
    kit::fadeOutTail(out, 0.15f);
    normalizePeak(out, -2.0f);
    return out;
}

Mono makeReload() {
    Mono out(samplesOf(0.82), 0.0f);
    // Magazine catch, the magazine sliding out and dropping free.
    mixInto(out, kit::metalClick(3100.0f, 420.0f, 0.012f, 0x3E01u), 0, 0.8f);
    // The slide ends at 0.20 s, 10 ms before the next click. Lengths and start times depend on
    // each other, so change them together.
    mixInto(out, kit::slide(0.16f, 1600.0f, 2600.0f, 0x3E02u), samplesOf(0.04), 0.45f);
    mixInto(out, kit::metalClick(1700.0f, 260.0f, 0.02f, 0x3E03u), samplesOf(0.21), 0.55f);
    // The fresh magazine slides in and seats.
    mixInto(out, kit::slide(0.1f, 2400.0f, 1500.0f, 0x3E04u), samplesOf(0.40), 0.45f);
    // The slide before it runs from 0.40 to 0.50 s, so this click lands as the movement stops.
    // Levels here are relative, since the final normalising sets the actual peak.
    mixInto(out, kit::metalClick(2300.0f, 180.0f, 0.018f, 0x3E05u), samplesOf(0.50), 1.0f);
    // The slide runs home.
    mixInto(out, kit::metalClick(4200.0f, 520.0f, 0.01f, 0x3E06u), samplesOf(0.64), 0.7f);
    mixInto(out, kit::metalClick(3300.0f, 300.0f, 0.016f, 0x3E07u), samplesOf(0.685), 0.9f);
    kit::addRoom(out, 0.3f, 0.7f, 0.4f, 0.15f, 0.0f);
    out.resize(samplesOf(0.82));
    kit::fadeOutTail(out, 0.06f);
    normalizePeak(out, -2.0f);
    return out;
}

Mono makeWeaponCollected() {
    Mono out(samplesOf(0.48), 0.0f);
    // Grip, rack back, rack forward with a heavy lock.
    mixInto(out, kit::metalClick(4500.0f, 700.0f, 0.008f, 0x3C01u), 0, 0.5f);
    mixInto(out, kit::slide(0.09f, 2000.0f, 3400.0f, 0x3C02u), samplesOf(0.03), 0.5f);
    // Both slides end on a click: 0.03 + 0.09 = 0.12 s here and 0.21 + 0.08 = 0.29 s for the lock.
    mixInto(out, kit::metalClick(2600.0f, 240.0f, 0.022f, 0x3C03u), samplesOf(0.12), 0.9f);
    mixInto(out, kit::slide(0.08f, 3000.0f, 1800.0f, 0x3C04u), samplesOf(0.21), 0.45f);
    mixInto(out, kit::metalClick(2000.0f, 160.0f, 0.03f, 0x3C05u), samplesOf(0.29), 1.0f);
    kit::addRoom(out, 0.35f, 0.72f, 0.35f, 0.18f, 0.0f);
    out.resize(samplesOf(0.48));
    kit::fadeOutTail(out, 0.08f);
    normalizePeak(out, -1.5f);
    return out;
}

}  // namespace assetbake::sound
