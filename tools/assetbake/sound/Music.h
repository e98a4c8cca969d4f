#pragma once
// The two looped music tracks, each a whole number of bars whose end runs straight into its start.
#include "Sequencer.h"

namespace assetbake::sound {

// Battle: A minor with a bridge in C major, 126 beats a minute, 56 bars (about 106.7 s).
Stereo makeBackingMusic();

// Menus: D minor with a bridge in F major, 90 beats a minute, 32 bars (about 85.3 s).
Stereo makeMenusMusic();

// Sets the loop's loudest peak to peakDb on both sides together.
void normalizeStereo(Stereo& s, float peakDb);

// Turns the loop so that it begins at its quietest sample within maxLead samples before the
// downbeat: a loop joins itself at any point, but a first play then starts without a tick.
void startAtQuietPoint(Stereo& s, std::size_t maxLead);

}  // namespace assetbake::sound
