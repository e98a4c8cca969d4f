/*
 * Keeps the audio output open for the manager's lifetime and makes a named group the first time it
 * is asked for.
 */
#include "platform/sound/SoundManager.h"

#include "platform/sound/AudioDevice.h"

namespace platform {

SoundManager::SoundManager() : SoundPlayer("the sound manager") {
    AudioDevice::acquire();
}

SoundManager::~SoundManager() {
    // Each group stops its own sounds as it is destroyed, so this comes before the output is
    // released.
    _groups.clear();
    stopAll();
    AudioDevice::release();
}

SoundPlayer& SoundManager::group(std::string_view name) {
    auto it = _groups.find(name);
    if (it == _groups.end()) {
        const std::string key(name);
        it = _groups.emplace(key, std::make_unique<SoundPlayer>("the sound group " + key)).first;
    }
    return *it->second;
}

bool SoundManager::isSilent() const {
    return AudioDevice::isSilent();
}

}  // namespace platform
