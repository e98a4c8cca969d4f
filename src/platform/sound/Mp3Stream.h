#pragma once
// Decodes MP3 bytes a piece at a time, as interleaved signed 16-bit samples at a chosen rate and channel
// count: what a long music track plays from instead of being decoded whole.
//
// The encoder's delay and padding (recorded in the file's LAME tag) are left out, so the last frame of
// one play runs straight into the first frame of the next: a loop has neither a gap nor a click at its
// seam. A stream plays `loops` more times after the first (-1: without end) and then gives silence.
//
// A stream is used by one thread at a time; the bytes it reads are shared and never written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Mp3Stream {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // Throws std::runtime_error naming `name` when the bytes are no MP3 or cannot be decoded at that
    // rate and channel count.
    Mp3Stream(Bytes bytes, int rate, int channels, const std::string& name, int loops = 0);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    int rate() const { return _rate; }
    int channels() const { return _channels; }
    // Sample frames in one play.
    std::int64_t lengthFrames() const { return _length; }
    // Frames handed out since the start (silence after the last play not counted).
    std::int64_t position() const { return _position; }
    bool finished() const { return _finished; }

    // Fills `frames` frames (frames * channels samples); what lies past the last play is silence.
    // Returns the frames of sound written.
    std::size_t read(std::int16_t* out, std::size_t frames);

private:
    bool rewind();

    Bytes _bytes;
    void* _handle = nullptr;  // mpg123_handle*
    std::size_t _offset = 0;  // the reader's place in the bytes
    int _rate;
    int _channels;
    int _loopsLeft;
    std::int64_t _length = 0;
    std::int64_t _position = 0;
    bool _finished = false;
    std::string _name;

    friend struct Mp3StreamReader;
};

}  // namespace platform
