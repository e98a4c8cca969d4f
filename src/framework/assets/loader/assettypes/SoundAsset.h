#pragma once
// One MP3 file decoded whole into a sound; completes at once.
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/sound/Sound.h"

class SoundAsset : public Asset {
public:
    using Asset::Asset;
    void load(std::function<void()> onLoaded) override;
    platform::SoundPtr sound() const;
};
