#pragma once
// A decoded sound: the whole file decoded to samples once, ready to be played any number of times.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Sound;
using SoundPtr = std::shared_ptr<Sound>;

class Sound {
public:
    // Decodes MP3 bytes whole (WAV and Ogg Vorbis work too). Opens the audio output if needed. Throws
    // std::runtime_error naming `name` and the decoder's complaint when the bytes cannot be decoded.
    static SoundPtr decode(const std::uint8_t* data, std::size_t size, const std::string& name = "sound");
    static SoundPtr decode(const std::vector<std::uint8_t>& bytes, const std::string& name = "sound") {
        return decode(bytes.data(), bytes.size(), name);
    }

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return _name; }
    // Length at the output's sample rate, in seconds.
    double durationSeconds() const;

    // The mixer chunk (Mix_Chunk*), for the sound layer.
    void* chunk() const { return _chunk; }

private:
    Sound(void* chunk, std::string name) : _chunk(chunk), _name(std::move(name)) {}

    void* _chunk;
    std::string _name;
};

}  // namespace platform
