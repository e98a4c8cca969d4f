#include "platform/sound/Sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <stdexcept>

#include "platform/sound/AudioDevice.h"

namespace platform {

SoundPtr Sound::decode(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (data == nullptr || size == 0) {
        throw std::runtime_error("Sound " + name + ": no bytes to decode.");
    }
    AudioDevice::acquire();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr) {
        const std::string reason = SDL_GetError();
        AudioDevice::release();
        throw std::runtime_error("Sound " + name + " cannot be decoded: " + reason);
    }
    return SoundPtr(new Sound(chunk, name));
}

Sound::~Sound() {
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        AudioDevice::ChannelUse& use = AudioDevice::channel(i);
        if (use.sound == this) {
            use = AudioDevice::ChannelUse{};
        }
    }
    Mix_FreeChunk(static_cast<Mix_Chunk*>(_chunk));
    AudioDevice::release();
}

double Sound::durationSeconds() const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0 || channels == 0) {
        return 0;
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    const auto* chunk = static_cast<const Mix_Chunk*>(_chunk);
    return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * channels * bytesPerSample);
}

}  // namespace platform
