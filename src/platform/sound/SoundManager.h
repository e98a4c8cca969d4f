#pragma once
// The sound manager: sounds by id, one-shot effects, looped tracks in named groups, pause and resume,
// master volumes (tweenable, see SoundPlayer).
//
// The manager is itself a SoundPlayer; group(name) gives the named group (made on first use), another
// SoundPlayer with its own sounds, volume and playing sounds. Registering a sound with the manager and
// with a group makes it playable through both. With no audio device the output runs on the silent driver
// and everything behaves the same (see AudioDevice).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/SoundPlayer.h"

namespace platform {

class SoundManager : public SoundPlayer {
public:
    // Opens the audio output (see AudioDevice::acquire).
    SoundManager();
    ~SoundManager() override;

    SoundPlayer& group(std::string_view name);
    bool hasGroup(std::string_view name) const { return _groups.find(name) != _groups.end(); }

    // Whether the output runs on the silent driver.
    bool isSilent() const;

private:
    std::map<std::string, std::unique_ptr<SoundPlayer>, std::less<>> _groups;
};

}  // namespace platform
