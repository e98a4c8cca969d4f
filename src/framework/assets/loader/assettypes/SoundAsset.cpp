#include "framework/assets/loader/assettypes/SoundAsset.h"

#include <stdexcept>

void SoundAsset::load(std::function<void()> onLoaded) {
    _onLoaded = std::move(onLoaded);
    if (_bytes.empty()) {
        throw std::runtime_error("Asset \"" + _data.id + "\" of type \"" + _data.type + "\" has no entry");
    }
    _instance = platform::Sound::decode(_bytes[0], _data.id);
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
