/*
 * Plays registered sounds on the mixer's shared channels and finds them again through the device's
 * per-channel use records, as a player keeps no list of its own. play() picks a free channel, sets
 * its volume, prepares the sound, starts it and then fills in the record. Stopping, pausing and
 * volume changes walk the records and act on those that name this player. A record's id is the
 * address of a key in the sound table, so it is good only while that entry stays in the map.
 */
#include "platform/sound/SoundPlayer.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/sound/AudioDevice.h"

namespace platform {

namespace {

// Clamps first, then scales to the mixer's whole numbers: with MIX_MAX_VOLUME at 128, 0.5 gives 64
// and 1.7 gives 128.
int mixerVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

const TweenProperty SoundPlayer::MASTER_VOLUME{
    "masterVolume", [](void* target) { return static_cast<SoundPlayer*>(target)->masterVolume(); },
    [](void* target, double value) { static_cast<SoundPlayer*>(target)->setMasterVolume(value); }};

template <class Action>
void SoundPlayer::forEachPlayingChannel(Action action) const {
    if (!AudioDevice::isOpen()) {
        return;
    }
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        if (AudioDevice::channel(i).player == this && AudioDevice::channelHolds(i)) {
            action(i);
        }
    }
}

void SoundPlayer::release(int channel) {
    if (AudioDevice::channelHolds(channel)) {
        Mix_HaltChannel(channel);
    }
    // Must follow the halt: it frees the stream that the mixer's thread reads while the channel
    // plays.
    Sound::clearChannel(channel);
    AudioDevice::channel(channel) = AudioDevice::ChannelUse{};
}

SoundPlayer::SoundPlayer(std::string name) : _name(std::move(name)) {}

SoundPlayer::~SoundPlayer() {
    stopAll();
}

void SoundPlayer::addSound(std::string_view id, SoundPtr sound) {
    if (!sound) {
        throw std::logic_error("Sound " + std::string(id) + ": no sound to register.");
    }
    auto it = _sounds.find(id);
    if (it == _sounds.end()) {
        _sounds.emplace(std::string(id), std::move(sound));
    } else {
        // The key and its address stay. If the old sound is held elsewhere and plays on, stop(id)
        // still reaches it, but isPlaying(id) also compares the sound and does not count it.
        it->second = std::move(sound);
    }
}

bool SoundPlayer::hasSound(std::string_view id) const {
    return _sounds.count(id) != 0;
}

SoundPtr SoundPlayer::getSound(std::string_view id) const {
    auto it = _sounds.find(id);
    return it != _sounds.end() ? it->second : nullptr;
}

void SoundPlayer::removeSound(std::string_view id) {
    // Has to come before the erase, because channels are matched by the address of the key, which
    // dies with the entry.
    stop(id);
    if (auto it = _sounds.find(id); it != _sounds.end()) {
        _sounds.erase(it);
    }
}

SoundPlayer::SoundTable::const_iterator SoundPlayer::require(std::string_view id) const {
    auto it = _sounds.find(id);
    if (it == _sounds.end()) {
        throw std::logic_error("No sound is registered under the id " + std::string(id) + " in " + _name +
                               ".");
    }
    return it;
}

bool SoundPlayer::owns(int channel, const std::string& key) const {
    const AudioDevice::ChannelUse& use = AudioDevice::channel(channel);
    // Compares the key's address and not its text, so nothing is copied; callers must pass the key
    // stored in the map.
    return use.player == this && use.id == &key;
}

bool SoundPlayer::playFx(std::string_view id, double volume) {
    return play(id, volume, 0);
}

bool SoundPlayer::playLoop(std::string_view id, double volume) {
    return play(id, volume, -1);
}

bool SoundPlayer::play(std::string_view id, double volume, int loops) {
    auto entry = require(id);
    const Sound& sound = *entry->second;
    // The channel gets its volume before the sound starts, so that not even the first mixed buffer plays
    // at the volume the channel's last sound left (a track started at master volume 0 stays silent).
    const int free = Mix_GroupAvailable(-1);
    // Mix_GroupAvailable gives -1 when no channel is free.
    if (free < 0 || free >= AudioDevice::CHANNELS) {
        return false;
    }
    const double ownVolume = std::clamp(volume, 0.0, 1.0);
    Mix_Volume(free, mixerVolume(ownVolume * _masterVolume));
    int chunkLoops = loops;
    try {
        // For a stream the result counts repeats of the short silent chunk: 441000 frames played
        // once need 108 chunks of 4096, so it is 107.
        chunkLoops = sound.prepareChannel(free, loops);
    } catch (const std::runtime_error&) {
        return false;  // a stream that cannot be opened plays like a sound without a free channel
    }
    const int channel = Mix_PlayChannel(free, static_cast<Mix_Chunk*>(sound.chunk()), chunkLoops);
    if (channel != free) {
        // Drops the stream prepared for a channel that did not start.
        Sound::clearChannel(free);
        return false;
    }
    AudioDevice::ChannelUse& use = AudioDevice::channel(channel);
    use.player = this;
    use.sound = &sound;
    use.id = &entry->first;
    // Kept without the master volume, so that setMasterVolume() can work from it again after a
    // fade to 0.
    use.volume = ownVolume;
    return true;
}

bool SoundPlayer::isPlaying(std::string_view id) const {
    auto it = _sounds.find(id);
    if (it == _sounds.end() || !AudioDevice::isOpen()) {
        return false;
    }
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        const AudioDevice::ChannelUse& use = AudioDevice::channel(i);
        if (owns(i, it->first) && use.sound == it->second.get() && AudioDevice::channelHolds(i)) {
            return true;
        }
    }
    return false;
}

bool SoundPlayer::isAnyPlaying() const {
    bool playing = false;
    forEachPlayingChannel([&playing](int) { playing = true; });
    return playing;
}

void SoundPlayer::stop(std::string_view id) {
    auto it = _sounds.find(id);
    if (it == _sounds.end() || !AudioDevice::isOpen()) {
        return;
    }
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        if (owns(i, it->first)) {
            release(i);
        }
    }
}

void SoundPlayer::stopAll() {
    if (!AudioDevice::isOpen()) {
        return;
    }
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        // Goes by the record alone, unlike forEachPlayingChannel(), so records of sounds that have
        // already ended are cleared too.
        if (AudioDevice::channel(i).player == this) {
            release(i);
        }
    }
}

void SoundPlayer::pauseAll() {
    forEachPlayingChannel([](int channel) { Mix_Pause(channel); });
}

void SoundPlayer::resumeAll() {
    forEachPlayingChannel([](int channel) { Mix_Resume(channel); });
}

void SoundPlayer::setMasterVolume(double volume) {
    _masterVolume = std::clamp(volume, 0.0, 1.0);
    forEachPlayingChannel([this](int channel) {
        Mix_Volume(channel, mixerVolume(AudioDevice::channel(channel).volume * _masterVolume));
    });
}

}  // namespace platform
