#include "platform/sound/SoundManager.h"

#include "platform/sound/AudioDevice.h"

namespace platform {

SoundManager::SoundManager() : SoundPlayer("the sound manager") {
    AudioDevice::acquire();
}

SoundManager::~SoundManager() {
    _groups.clear();
    stopAll();
    AudioDevice::release();
}

SoundPlayer& SoundManager::group(const std::string& name) {
    auto& slot = _groups[name];
    if (!slot) {
        slot = std::make_unique<SoundPlayer>("the sound group " + name);
    }
    return *slot;
}

bool SoundManager::isSilent() const {
    return AudioDevice::isSilent();
}

}  // namespace platform
