#pragma once
// The music's instruments: each call renders one note or hit as a mono buffer that starts at
// zero and dies away to zero (release tail included).
#include <cstdint>

#include "Dsp.h"

namespace assetbake::sound::instruments {

// Drums.
Mono kick(float punch);
Mono softKick();
Mono snare(float velocity, std::uint32_t seed);
Mono hat(float decaySeconds, std::uint32_t seed);
Mono crash(std::uint32_t seed);
Mono tom(float hz, std::uint32_t seed);
Mono rim(std::uint32_t seed);
Mono shaker(std::uint32_t seed);
// Filtered noise that swells and brightens over the given time, cut off at its end.
Mono riser(float seconds, std::uint32_t seed);

// Pitched voices; midi is the note number, gate the held time in seconds.
Mono synthBass(float midi, float gate, float brightness);
Mono roundBass(float midi, float gate);
Mono pad(float midi, float gate, float cutoffHz, std::uint32_t seed);
Mono pluck(float midi, float brightness);
Mono lead(float midi, float gate);
Mono electricPiano(float midi, float gate, float velocity);
Mono flute(float midi, float gate, std::uint32_t seed);

}  // namespace assetbake::sound::instruments
