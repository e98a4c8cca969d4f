/*
 * Encodes a buffer of zero samples with LAME as 64 kbit/s mono MP3 and returns the bytes.
 */
#include "pipeline/StandInSound.h"

#include <lame/lame.h>

#include <stdexcept>

namespace assetbake {

std::vector<std::uint8_t> silentMp3(double seconds) {
    constexpr int RATE = 44100;
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) {
        throw std::runtime_error("MP3: LAME could not start");
    }
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, RATE);
    lame_set_out_samplerate(lame, RATE);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    // Keeps LAME from putting an extra info frame at the front of the stream.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("MP3: bad LAME settings");
    }
    const int samples = static_cast<int>(seconds * RATE);
    std::vector<short> pcm(static_cast<std::size_t>(samples), 0);
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush needs another 7200: 4410
    // samples give 5512 + 14400 = 19912 bytes.
    std::vector<unsigned char> out(static_cast<std::size_t>(samples) * 5 / 4 + 7200 + 7200);
    int written =
        lame_encode_buffer(lame, pcm.data(), pcm.data(), samples, out.data(), static_cast<int>(out.size()));
    if (written >= 0) {
        // The encoder holds back samples until it is flushed, so the last frames come only from
        // here.
        const int flushed =
            lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
        // A negative code is passed on so that the check after closing catches it.
        written = flushed < 0 ? flushed : written + flushed;
    }
    lame_close(lame);
    if (written <= 0) {
        throw std::runtime_error("MP3: encoding silence failed");
    }
    out.resize(static_cast<std::size_t>(written));
    return {out.begin(), out.end()};
}

}  // namespace assetbake
