#pragma once
// Sounds registered by id and played: the common part of the sound manager and its named groups.
//
// Each player (the manager, and every group of it) has its own sounds, its own master volume and its own
// playing sounds: pausing, stopping or changing the volume of one leaves the others alone. A playing
// sound's volume is its own volume times its player's master volume. The master volume is a tweenable
// property: tweener.tween(&group, 2, {{SoundPlayer::MASTER_VOLUME, 1}}).
//
// Ids are looked up as they are given (string views, literals): playing, stopping or asking about a
// sound allocates nothing, whatever the id's length.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/sound/Sound.h"
#include "platform/tween/TweenProperty.h"

namespace platform {

class SoundPlayer {
public:
    static const TweenProperty MASTER_VOLUME;

    explicit SoundPlayer(std::string name);
    // Stops what this player still plays.
    virtual ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    const std::string& name() const { return _name; }

    // Registers (or replaces) a sound under an id. Throws std::logic_error for a null sound.
    void addSound(std::string_view id, SoundPtr sound);
    bool hasSound(std::string_view id) const;
    SoundPtr getSound(std::string_view id) const;
    void removeSound(std::string_view id);

    // Plays the sound once at `volume` (0..1). Returns false when every mixing channel is busy.
    // Throws std::logic_error when no sound is registered under the id.
    bool playFx(std::string_view id, double volume = 1);
    // Plays the sound over and over until stopped.
    bool playLoop(std::string_view id, double volume = 1);
    // Plays the sound `loops` more times after the first (-1: without end).
    bool play(std::string_view id, double volume, int loops);

    // Whether the sound of this id, started by this player, is still playing (a paused sound counts).
    bool isPlaying(std::string_view id) const;
    // Whether anything started by this player is still playing.
    bool isAnyPlaying() const;
    void stop(std::string_view id);
    void stopAll();
    void pauseAll();
    void resumeAll();

    double masterVolume() const { return _masterVolume; }
    // Clamped into 0..1; reaches the sounds already playing at once.
    void setMasterVolume(double volume);

private:
    using SoundTable = std::map<std::string, SoundPtr, std::less<>>;
    SoundTable::const_iterator require(std::string_view id) const;
    bool owns(int channel, const std::string& key) const;
    // Calls action(channel) for every channel on which a sound started by this player still plays.
    template <class Action>
    void forEachPlayingChannel(Action action) const;
    // Halts the channel if it still plays this player's sound and forgets who played on it.
    static void release(int channel);

    std::string _name;
    SoundTable _sounds;
    double _masterVolume = 1;
};

}  // namespace platform
