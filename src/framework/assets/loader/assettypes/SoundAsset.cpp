#include "framework/assets/loader/assettypes/SoundAsset.h"

#include <stdexcept>

void SoundAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    if (_bytes.empty()) {
        throw std::runtime_error("Asset \"" + _data.id + "\" of type \"" + _data.type + "\" has no entry");
    }
    auto bytes = std::make_shared<const ByteList>(std::move(_bytes[0]));
    platform::SoundPtr sound = platform::Sound::load(bytes, _data.id);
    if (!sound->isStreamed()) {
        // A decoded sound needs its bytes no more; the entry keeps them as it found them.
        _bytes[0] = *bytes;
    }
    _instance = std::move(sound);
    if (_onLoaded) {
        _onLoaded();
    }
}

platform::SoundPtr SoundAsset::sound() const {
    if (const auto* held = std::any_cast<platform::SoundPtr>(&_instance)) {
        return *held;
    }
    return nullptr;
}
