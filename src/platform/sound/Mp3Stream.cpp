/*
 * Decodes an MP3 held in memory piece by piece into 16-bit samples, repeating it as often as
 * asked. The constructor sets mpg123 up to pull its input through Mp3StreamReader and throws
 * unless the stream can be decoded in the requested format. After that, read() fills the caller's
 * buffer and calls rewind() at the end of each play, so repeats follow without a gap in the
 * buffer. Reader and decoder share the object's byte offset.
 */
#include "platform/sound/Mp3Stream.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {
mpg123_handle* h(void* p) {
    return static_cast<mpg123_handle*>(p);
}
}  // namespace

// The decoder reads the shared bytes through these instead of a file.
struct Mp3StreamReader {
    static ssize_t read(void* self, void* buffer, size_t size) {
        auto* s = static_cast<Mp3Stream*>(self);
        // At the end of the bytes this is 0, and the 0 returned tells the decoder that the input
        // has ended.
        const std::size_t left = s->_bytes->size() - s->_offset;
        const std::size_t n = std::min(left, size);
        std::memcpy(buffer, s->_bytes->data() + s->_offset, n);
        s->_offset += n;
        return static_cast<ssize_t>(n);
    }
    static off_t seek(void* self, off_t offset, int whence) {
        auto* s = static_cast<Mp3Stream*>(self);
        off_t base = 0;
        if (whence == SEEK_CUR) {
            base = static_cast<off_t>(s->_offset);
        } else if (whence == SEEK_END) {
            base = static_cast<off_t>(s->_bytes->size());
        }
        const off_t to = base + offset;
        // A position equal to the size is allowed and means the end. With 1000 bytes, SEEK_END and
        // -128 lead to 872; a target outside the range leaves the offset as it was.
        if (to < 0 || to > static_cast<off_t>(s->_bytes->size())) {
            return -1;
        }
        s->_offset = static_cast<std::size_t>(to);
        return to;
    }
};

Mp3Stream::Mp3Stream(Bytes bytes, int rate, int channels, const std::string& name, int loops)
    : _bytes(std::move(bytes)), _rate(rate), _channels(channels), _loopsLeft(loops), _name(name) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    // The destructor does not run for an object whose constructor throws, so the handle is freed
    // here. The reason is a string of its own, so text obtained from the handle outlives it.
    const auto fail = [this](const std::string& reason) {
        if (_handle != nullptr) {
            mpg123_delete(h(_handle));
            _handle = nullptr;
        }
        throw std::runtime_error("Sound " + _name + " cannot be streamed: " + reason);
    };
    if (!_bytes || _bytes->empty()) {
        fail("no bytes");
    }
    if (channels != 1 && channels != 2) {
        fail("the output has " + std::to_string(channels) + " channels");
    }
    int error = MPG123_OK;
    _handle = mpg123_new(nullptr, &error);
    if (_handle == nullptr) {
        fail(mpg123_plain_strerror(error));
    }
    mpg123_param(h(_handle), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clears the accepted formats, so that the one set next is the only output the decoder may
    // produce.
    mpg123_format_none(h(_handle));
    if (mpg123_format(h(_handle), rate, channels == 2 ? MPG123_STEREO : MPG123_MONO, MPG123_ENC_SIGNED_16) !=
            MPG123_OK ||
        mpg123_replace_reader_handle(h(_handle), &Mp3StreamReader::read, &Mp3StreamReader::seek, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(h(_handle), this) != MPG123_OK) {
        fail(mpg123_strerror(h(_handle)));
    }
    // Goes through the whole stream, so that the length below is counted and not estimated.
    if (mpg123_scan(h(_handle)) != MPG123_OK) {
        fail(mpg123_strerror(h(_handle)));
    }
    const off_t length = mpg123_length(h(_handle));
    if (length <= 0) {
        fail("it holds no audio frames");
    }
    _length = static_cast<std::int64_t>(length);
    // The first read settles the output format; it must be the one asked for.
    long gotRate = 0;
    int gotChannels = 0;
    int encoding = 0;
    if (mpg123_getformat(h(_handle), &gotRate, &gotChannels, &encoding) != MPG123_OK || gotRate != rate ||
        gotChannels != channels || encoding != MPG123_ENC_SIGNED_16) {
        fail("it cannot be decoded at " + std::to_string(rate) + " Hz");
    }
}

Mp3Stream::~Mp3Stream() {
    if (_handle != nullptr) {
        mpg123_close(h(_handle));
        mpg123_delete(h(_handle));
    }
}

bool Mp3Stream::rewind() {
    // Zero means no repeats are left, and a negative count is never lowered, so it repeats without
    // end. A start value of 2 gives three plays in all.
    if (_loopsLeft == 0) {
        return false;
    }
    if (mpg123_seek(h(_handle), 0, SEEK_SET) < 0) {
        return false;
    }
    if (_loopsLeft > 0) {
        --_loopsLeft;
    }
    return true;
}

std::size_t Mp3Stream::read(std::int16_t* out, std::size_t frames) {
    // One frame is a sample for each channel, 4 bytes in stereo. If a play ends after 1000 of 1024
    // frames, the next one is written from byte 4000 and has 24 frames to fill.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(_channels);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    std::size_t filled = 0;
    int emptyReads = 0;
    while (filled < frames && !_finished) {
        std::size_t done = 0;
        const int result =
            mpg123_read(h(_handle), bytes + filled * frameBytes, (frames - filled) * frameBytes, &done);
        filled += done / frameBytes;
        // rewind() does not reset this, so it goes on counting through the repeats.
        _position += static_cast<std::int64_t>(done / frameBytes);
        // MPG123_NEW_FORMAT only announces the format and is no reason to start over.
        if (result == MPG123_DONE || (result != MPG123_OK && result != MPG123_NEW_FORMAT)) {
            // The end of one play (or a damaged frame): the next begins at once, in this same buffer.
            if (!rewind()) {
                _finished = true;
            }
        }
        // A stream that gives nothing twice over has nothing left to give.
        emptyReads = done == 0 ? emptyReads + 1 : 0;
        // The third empty read in a row ends the stream. Without this, an endlessly repeated
        // stream that yields no samples would keep the loop running for good.
        if (emptyReads > 2) {
            _finished = true;
        }
    }
    // The rest of the buffer becomes silence, while the return value counts only decoded frames.
    // Once finished, further calls give all silence and return 0.
    if (filled < frames) {
        std::memset(bytes + filled * frameBytes, 0, (frames - filled) * frameBytes);
    }
    return filled;
}

}  // namespace platform
