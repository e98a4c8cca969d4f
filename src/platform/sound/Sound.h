#pragma once
// A sound, ready to be played any number of times, at once or side by side.
//
// Two kinds behind one face: a decoded sound holds all its samples (short effects); a streamed sound
// holds only its MP3 bytes and decodes them while it plays, a piece per mixed buffer, so that a
// two-minute track costs its 1.5 MB of MP3 and not 18 MB of samples. Both play on the mixer's channels
// the same way: groups, volumes, pausing, looping and stopping make no difference between them.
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
    // Sounds at least this long are streamed by load().
    static constexpr double STREAM_FROM_SECONDS = 10;
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // Decodes MP3 bytes whole (WAV and Ogg Vorbis work too). Opens the audio output if needed. Throws
    // std::runtime_error naming `name` and the decoder's complaint when the bytes cannot be decoded.
    static SoundPtr decode(const std::uint8_t* data, std::size_t size, const std::string& name = "sound");
    static SoundPtr decode(const std::vector<std::uint8_t>& bytes, const std::string& name = "sound") {
        return decode(bytes.data(), bytes.size(), name);
    }
    // Plays MP3 bytes as a stream; the sound keeps the bytes. Throws std::runtime_error naming `name`
    // when they are no MP3, or when the audio output's format is one the stream cannot feed.
    static SoundPtr stream(Bytes mp3, const std::string& name = "sound");
    // Streams an MP3 of at least STREAM_FROM_SECONDS, decodes anything else whole.
    static SoundPtr load(Bytes bytes, const std::string& name = "sound");

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return _name; }
    // Length of one play at the output's sample rate, in seconds.
    double durationSeconds() const;
    bool isStreamed() const { return _mp3 != nullptr; }

    // The mixer chunk (Mix_Chunk*), for the sound layer. A streamed sound's chunk is a short stretch of
    // silence that loops for as long as the stream plays; the stream is mixed over it.
    void* chunk() const { return _chunk; }
    // Gets a channel ready to play this sound `loops` more times after the first (-1: without end), just
    // before the chunk starts on it; returns the loop count to start the chunk with. The channel must be
    // free. Throws std::runtime_error when the stream cannot be opened.
    int prepareChannel(int channel, int loops) const;
    // Forgets what a channel streamed, once it no longer plays (sound layer).
    static void clearChannel(int channel);

private:
    Sound(void* chunk, std::string name, Bytes mp3 = nullptr, std::int64_t frames = 0)
        : _chunk(chunk), _name(std::move(name)), _mp3(std::move(mp3)), _frames(frames) {}

    void* _chunk;
    std::string _name;
    Bytes _mp3;
    std::int64_t _frames;
};

}  // namespace platform
