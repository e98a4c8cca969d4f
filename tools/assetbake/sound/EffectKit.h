#pragma once
// Building blocks shared by the effects.
#include <cstdint>

#include "Dsp.h"

namespace assetbake::sound::kit {

// A hard metal-on-metal click: a burst that rings three resonances around ringHz, over a low knock.
Mono metalClick(float ringHz, float knockHz, float ringSeconds, std::uint32_t seed);

// Filtered noise that swells and fades over the given time: parts sliding against each other.
Mono slide(float seconds, float fromHz, float toHz, std::uint32_t seed);

// A bell-like strike with inharmonic partials (ratios) that die away at decayed rates.
Mono bell(float hz, float seconds, float tau, const float* ratios, const float* levels, int count);

// Adds a mono room to the sound (the tail lengthens the buffer by tailSeconds).
void addRoom(Mono& s, float size, float feedback, float damping, float wet, float tailSeconds);

// Gentle ending: the last `seconds` fade out with a raised-cosine curve.
void fadeOutTail(Mono& s, float seconds);

}  // namespace assetbake::sound::kit
