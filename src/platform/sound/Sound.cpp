#include "platform/sound/Sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>
#include <stdexcept>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/Mp3Stream.h"

namespace platform {

namespace {

// The silence a streamed sound's chunk loops over: long enough that the chunk rarely wraps inside one
// mixed buffer (a wrap costs nothing audible, the stream just goes on).
constexpr int CARRIER_FRAMES = 4096;
std::int16_t g_silence[CARRIER_FRAMES * 2] = {};

// What each mixing channel streams. Set up on the game's thread while the channel is free, read by the
// mixer's thread while it plays; the mixer's lock, taken when the effect is registered and when the
// channel starts or halts, keeps the two apart.
struct Voice {
    const Sound* owner = nullptr;
    std::unique_ptr<Mp3Stream> stream;
};
Voice g_voices[AudioDevice::CHANNELS];

// The mixer's effect on a streaming channel: the stream's next samples replace the silence, before the
// channel's volume is applied.
void mixStream(int /*channel*/, void* buffer, int bytes, void* userData) {
    auto* voice = static_cast<Voice*>(userData);
    if (!voice->stream) {
        std::memset(buffer, 0, static_cast<std::size_t>(bytes));
        return;
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(voice->stream->channels());
    voice->stream->read(static_cast<std::int16_t*>(buffer), static_cast<std::size_t>(bytes) / frameBytes);
}

// The output's rate and channel count, when its samples are signed 16-bit (all a stream can feed).
bool streamableOutput(int& rate, int& channels) {
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        return false;
    }
    return format == AUDIO_S16SYS && rate > 0 && (channels == 1 || channels == 2);
}

}  // namespace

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

SoundPtr Sound::stream(Bytes mp3, const std::string& name) {
    if (!mp3 || mp3->empty()) {
        throw std::runtime_error("Sound " + name + ": no bytes to stream.");
    }
    AudioDevice::acquire();
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    try {
        if (!streamableOutput(rate, channels)) {
            throw std::runtime_error("Sound " + name +
                                     " cannot be streamed: the output takes no 16-bit samples");
        }
        frames = Mp3Stream(mp3, rate, channels, name).lengthFrames();
    } catch (...) {
        AudioDevice::release();
        throw;
    }
    const auto bytes = static_cast<Uint32>(CARRIER_FRAMES * channels * sizeof(std::int16_t));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(g_silence), bytes);
    if (chunk == nullptr) {
        const std::string reason = SDL_GetError();
        AudioDevice::release();
        throw std::runtime_error("Sound " + name + " cannot be streamed: " + reason);
    }
    return SoundPtr(new Sound(chunk, name, std::move(mp3), frames));
}

SoundPtr Sound::load(Bytes bytes, const std::string& name) {
    if (!bytes || bytes->empty()) {
        throw std::runtime_error("Sound " + name + ": no bytes to decode.");
    }
    AudioDevice::acquire();
    bool longEnough = false;
    int rate = 0;
    int channels = 0;
    if (streamableOutput(rate, channels)) {
        try {
            longEnough = Mp3Stream(bytes, rate, channels, name).lengthFrames() >=
                         static_cast<std::int64_t>(STREAM_FROM_SECONDS * rate);
        } catch (const std::runtime_error&) {
            longEnough = false;  // not an MP3 the stream reads: the whole decoder has its say
        }
    }
    SoundPtr sound = longEnough ? stream(bytes, name) : decode(*bytes, name);
    AudioDevice::release();
    return sound;
}

Sound::~Sound() {
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        AudioDevice::ChannelUse& use = AudioDevice::channel(i);
        if (use.sound == this) {
            use = AudioDevice::ChannelUse{};
        }
    }
    // Halts every channel that still plays the chunk (and takes their effects off them).
    Mix_FreeChunk(static_cast<Mix_Chunk*>(_chunk));
    if (isStreamed()) {
        for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
            if (g_voices[i].owner == this) {
                clearChannel(i);
            }
        }
    }
    AudioDevice::release();
}

double Sound::durationSeconds() const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0 || channels == 0) {
        return 0;
    }
    if (isStreamed()) {
        return static_cast<double>(_frames) / frequency;
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    const auto* chunk = static_cast<const Mix_Chunk*>(_chunk);
    return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * channels * bytesPerSample);
}

int Sound::prepareChannel(int channel, int loops) const {
    clearChannel(channel);
    if (!isStreamed()) {
        return loops;
    }
    int rate = 0;
    int channels = 0;
    if (!streamableOutput(rate, channels)) {
        throw std::runtime_error("Sound " + _name +
                                 " cannot be streamed: the output takes no 16-bit samples");
    }
    Voice& voice = g_voices[channel];
    voice.stream = std::make_unique<Mp3Stream>(_mp3, rate, channels, _name, loops);
    voice.owner = this;
    if (Mix_RegisterEffect(channel, &mixStream, nullptr, &voice) == 0) {
        const std::string reason = SDL_GetError();
        clearChannel(channel);
        throw std::runtime_error("Sound " + _name + " cannot be streamed: " + reason);
    }
    if (loops < 0) {
        return -1;
    }
    // The silence runs as long as every play of the stream, and the channel ends with it.
    const std::int64_t total = _frames * (static_cast<std::int64_t>(loops) + 1);
    const std::int64_t plays = (total + CARRIER_FRAMES - 1) / CARRIER_FRAMES;
    return static_cast<int>(plays - 1);
}

void Sound::clearChannel(int channel) {
    if (channel < 0 || channel >= AudioDevice::CHANNELS) {
        return;
    }
    Voice& voice = g_voices[channel];
    if (voice.stream || voice.owner != nullptr) {
        if (AudioDevice::isOpen()) {
            Mix_UnregisterAllEffects(channel);
        }
        voice.stream.reset();
        voice.owner = nullptr;
    }
}

}  // namespace platform
