#pragma once
// One MP3 file as a sound; completes at once. A long track is streamed from its MP3 bytes while it
// plays (the sound takes the entry's bytes over); a short effect is decoded whole.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/sound/Sound.h"

class SoundAsset : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    platform::SoundPtr sound() const;
};
