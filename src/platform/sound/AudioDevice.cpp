/*
 * Shares one SDL mixer output among its users by counting them: the first acquire() opens it, the
 * release() that brings the count to zero closes it, and calls between only change the count.
 * Beside it stands a table of what was last started on each channel, blank whenever the output
 * opens.
 */
#include "platform/sound/AudioDevice.h"

#include "platform/sound/Sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>
#include <iostream>
#include <stdexcept>

namespace platform {

namespace {

int g_users = 0;
bool g_silent = false;
std::string g_driver;
AudioDevice::ChannelUse g_channels[AudioDevice::CHANNELS];

bool openOn(const char* driver) {
    // The hint must be set before the audio subsystem starts, which is when SDL picks its driver;
    // nullptr leaves the choice to SDL.
    if (driver != nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // Undoes the initialisation, so that a second attempt can start the subsystem on another
        // driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

void AudioDevice::acquire() {
    if (g_users > 0) {
        ++g_users;
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!openOn(nullptr)) {
        std::cerr << "Sound: no audio output (" << SDL_GetError() << "), playing on the silent driver."
                  << std::endl;
        if (!openOn("dummy")) {
            throw std::runtime_error(std::string("Sound: the audio output cannot be opened: ") +
                                     SDL_GetError());
        }
    }
    const char* name = SDL_GetCurrentAudioDriver();
    g_driver = name != nullptr ? name : "";
    g_silent = g_driver == "dummy" || g_driver == "disk";
    Mix_AllocateChannels(CHANNELS);
    // The mixer marks a paused channel with the tick count of the pause: a pause in the very first
    // millisecond after SDL started would be lost, so the device is not handed out before it.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    for (ChannelUse& use : g_channels) {
        use = ChannelUse{};
    }
    // Set last: if opening throws, the count stays at zero and a later acquire() tries again.
    g_users = 1;
}

void AudioDevice::release() {
    // A release without a matching acquire does nothing, which keeps the count from going
    // negative.
    if (g_users == 0) {
        return;
    }
    if (--g_users > 0) {
        return;
    }
    Mix_HaltChannel(-1);
    for (int i = 0; i < CHANNELS; ++i) {
        Sound::clearChannel(i);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Mix_Quit();
    g_driver.clear();
}

bool AudioDevice::isOpen() {
    return g_users > 0;
}

bool AudioDevice::isSilent() {
    return g_silent;
}

std::string AudioDevice::driverName() {
    return g_driver;
}

AudioDevice::ChannelUse& AudioDevice::channel(int index) {
    // The index is not checked; it must be from 0 to CHANNELS - 1.
    return g_channels[index];
}

bool AudioDevice::channelHolds(int index) {
    const ChannelUse& use = g_channels[index];
    // The mixer counts a paused channel as playing. The test is needed because Mix_GetChunk can
    // still return the chunk of a sound that has ended; comparing chunks then shows whether
    // another sound has taken the channel.
    if (use.player == nullptr || use.sound == nullptr || Mix_Playing(index) == 0) {
        return false;
    }
    return Mix_GetChunk(index) == static_cast<Mix_Chunk*>(use.sound->chunk());
}

}  // namespace platform
