#pragma once
// The sixteen one-shot effects, each rendered as mono at 44.1 kHz, normalised and edge-faded.
#include "Dsp.h"

namespace assetbake::sound {

// Weapons.
Mono makePistolShot();
Mono makeRifleShot();
Mono makeShotgunShot();
Mono makeReload();
Mono makeWeaponCollected();

// Bodies.
Mono makeGib();
Mono makeImpactFlesh0();
Mono makeImpactFlesh1();
Mono makePlayerHurtSound();
Mono makePlayerDeadSound();

// Pickups, rewards and the wave.
Mono makeCollectableCollected();
Mono makeCollectableFailed();
Mono makeCollectableSpawned();
Mono makeMoney();
Mono makeNuke();
Mono makeWaveComplete();

}  // namespace assetbake::sound
