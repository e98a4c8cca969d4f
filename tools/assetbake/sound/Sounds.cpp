// Synthesises the game's sixteen effects and two music loops and encodes each to MP3.
#include <utility>

#include "BakeTypes.h"
#include "Effects.h"
#include "Mp3Encoder.h"
#include "Music.h"

namespace assetbake {

namespace {
constexpr int EFFECT_KBPS = 80;
constexpr int MUSIC_KBPS = 112;
// What the player hears must never reach full scale, even where coding lifts a peak.
constexpr float CEILING_DB = -0.8f;

SoundClip effect(const char* id, sound::Mono (*make)()) {
    sound::Mono s = make();
    // Every effect begins from silence, however hard its attack.
    sound::fadeEdges(s, 0.0006f, 0.0f);
    return {id, sound::Mp3Encoder::encodeBelow(std::move(s), {}, EFFECT_KBPS, CEILING_DB)};
}
SoundClip track(const char* id, sound::Stereo (*make)()) {
    sound::Stereo s = make();
    return {id,
            sound::Mp3Encoder::encodeBelow(std::move(s.left), std::move(s.right), MUSIC_KBPS, CEILING_DB)};
}
}  // namespace

std::vector<SoundClip> makeAllSounds() {
    using namespace sound;
    std::vector<SoundClip> clips;
    clips.push_back(effect("CollectableCollected", makeCollectableCollected));
    clips.push_back(effect("CollectableFailed", makeCollectableFailed));
    clips.push_back(effect("CollectableSpawned", makeCollectableSpawned));
    clips.push_back(effect("Gib", makeGib));
    clips.push_back(effect("ImpactFlesh0", makeImpactFlesh0));
    clips.push_back(effect("ImpactFlesh1", makeImpactFlesh1));
    clips.push_back(effect("Money", makeMoney));
    clips.push_back(effect("Nuke", makeNuke));
    clips.push_back(effect("PistolShot", makePistolShot));
    clips.push_back(effect("PlayerDeadSound", makePlayerDeadSound));
    clips.push_back(effect("PlayerHurtSound", makePlayerHurtSound));
    clips.push_back(effect("Reload", makeReload));
    clips.push_back(effect("RifleShot", makeRifleShot));
    clips.push_back(effect("ShotgunShot", makeShotgunShot));
    clips.push_back(effect("WaveComplete", makeWaveComplete));
    clips.push_back(effect("WeaponCollected", makeWeaponCollected));
    clips.push_back(track("Backing", makeBackingMusic));
    clips.push_back(track("Menus", makeMenusMusic));
    return clips;
}

}  // namespace assetbake
