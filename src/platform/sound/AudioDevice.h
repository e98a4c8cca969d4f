#pragma once
// The one audio output of the process, shared by every sound and sound manager.
//
// It opens on first use: SDL's audio with the mixer at 44.1 kHz stereo and 32 mixing channels. When no
// audio device can be opened (no sound card, a CI machine) it falls back to SDL's silent "dummy" driver,
// which mixes and times sounds the same way without making a sound. It closes when the last user lets go.
#include <cstdint>
#include <string>

namespace platform {

class SoundPlayer;
class Sound;

class AudioDevice {
public:
    static constexpr int CHANNELS = 32;

    // Opens the output if needed and counts one more user. Throws std::runtime_error when even the
    // silent driver cannot be opened.
    static void acquire();
    static void release();
    static bool isOpen();
    // Whether the output runs on the silent driver.
    static bool isSilent();
    static std::string driverName();

    // Who played what on each mixing channel: a channel belongs to the last player that started a sound
    // on it, and only while that sound is still on the channel.
    struct ChannelUse {
        const SoundPlayer* player = nullptr;
        const Sound* sound = nullptr;
        // The id it was played under (the key in the player's table, which outlives the use).
        const std::string* id = nullptr;
        double volume = 1;
    };
    static ChannelUse& channel(int index);
    // Whether `index` is still playing (or paused in) the sound recorded for it.
    static bool channelHolds(int index);
};

}  // namespace platform
