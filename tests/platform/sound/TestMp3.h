#pragma once
// Small MP3s made for the sound tests: sine tones encoded with LAME, with the stream tag that records
// the encoder's delay and padding, as the asset baker writes them.
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace testmp3 {

// A mono sine tone of `seconds` at 44.1 kHz. 441 Hz makes a tone of whole cycles for any length of
// whole hundredths of a second, so that its end runs smoothly into its start.
inline std::vector<std::uint8_t> sine(double seconds, double hertz = 441) {
    const int rate = 44100;
    const int samples = static_cast<int>(std::lround(seconds * rate));
    std::vector<short> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        pcm[static_cast<std::size_t>(i)] =
            static_cast<short>(8000 * std::sin(2 * std::numbers::pi * hertz * i / rate));
    }
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_bWriteVbrTag(lame, 1);
    lame_init_params(lame);
    std::vector<std::uint8_t> mp3(static_cast<std::size_t>(samples * 5 / 4 + 7200 + 7200));
    int size =
        lame_encode_buffer(lame, pcm.data(), pcm.data(), samples, mp3.data(), static_cast<int>(mp3.size()));
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    mp3.resize(static_cast<std::size_t>(size));
    // The stream tag, now that the stream is complete, over the placeholder frame at its start.
    std::vector<unsigned char> tag(8192);
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= mp3.size()) {
        std::memcpy(mp3.data(), tag.data(), tagSize);
    }
    lame_close(lame);
    return mp3;
}

}  // namespace testmp3
