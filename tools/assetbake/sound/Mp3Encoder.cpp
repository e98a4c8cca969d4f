/*
 * Turns float samples into a constant-bitrate MP3 in memory through LAME, and can lower the level
 * until the decoded result stays under a ceiling. encodeBelow drives the loop: it encodes, has
 * decodedPeak play the bytes back, scales its copy of the samples and encodes again. Each encode
 * or decode opens its own LAME handle and closes it on every way out, so the calls share no state.
 * Library failures surface as exceptions.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "Dsp.h"

namespace assetbake::sound {

namespace {
constexpr int CHUNK = 8192;
constexpr int ENCODER_QUALITY = 2;

// Lets unique_ptr close the encoder, so the throws in encode do not leak it.
struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};
}  // namespace

std::vector<std::uint8_t> Mp3Encoder::encode(const std::vector<float>& left, const std::vector<float>& right,
                                             int kbps) {
    // An empty right side means mono; otherwise both sides must match in length, because the loop
    // indexes them together.
    const bool stereo = !right.empty();
    if (stereo && right.size() != left.size())
        throw std::logic_error("MP3 sides differ in length");

    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame)
        throw std::runtime_error("LAME could not start");
    lame_global_flags* g = lame.get();
    // The settings must be in place before lame_init_params, which checks them and fixes the
    // stream's format.
    lame_set_num_channels(g, stereo ? 2 : 1);
    lame_set_in_samplerate(g, SAMPLE_RATE);
    lame_set_out_samplerate(g, SAMPLE_RATE);
    lame_set_mode(g, stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(g, vbr_off);
    lame_set_brate(g, kbps);
    lame_set_quality(g, ENCODER_QUALITY);
    lame_set_bWriteVbrTag(g, 1);
    // With automatic ID3 tags off, nothing precedes the first frame, and the final memcpy to the
    // start of out depends on that.
    lame_set_write_id3tag_automatic(g, 0);
    if (lame_init_params(g) < 0)
        throw std::runtime_error("LAME rejected the MP3 settings");

    std::vector<std::uint8_t> out;
    // Sized to LAME's worst case of 1.25 bytes per sample plus 7200: 17440 bytes for a full chunk.
    std::vector<unsigned char> scratch(static_cast<std::size_t>(CHUNK + CHUNK / 4 + 7200));
    // LAME reads the samples but takes non-const pointers; feed clamped copies.
    std::vector<float> l(CHUNK), r(CHUNK);
    for (std::size_t at = 0; at < left.size(); at += CHUNK) {
        int n = static_cast<int>(std::min<std::size_t>(CHUNK, left.size() - at));
        for (int i = 0; i < n; ++i) {
            l[i] = std::clamp(left[at + i], -1.0f, 1.0f);
            r[i] = stereo ? std::clamp(right[at + i], -1.0f, 1.0f) : l[i];
        }
        int got = lame_encode_buffer_ieee_float(g, l.data(), r.data(), n, scratch.data(),
                                                static_cast<int>(scratch.size()));
        // Negative results are error codes and must be caught before got is used as a length.
        if (got < 0)
            throw std::runtime_error("LAME failed while encoding");
        out.insert(out.end(), scratch.begin(), scratch.begin() + got);
    }
    // LAME holds samples back between calls; without the flush the end of the sound would be lost.
    int got = lame_encode_flush(g, scratch.data(), static_cast<int>(scratch.size()));
    if (got < 0)
        throw std::runtime_error("LAME failed while flushing");
    out.insert(out.end(), scratch.begin(), scratch.begin() + got);

    // The first frame was a placeholder; now that the stream is complete, write the real tag over it.
    std::size_t tagSize = lame_get_lametag_frame(g, scratch.data(), scratch.size());
    // Zero means there is no tag, and a tag longer than the stream would make the copy run past
    // the end of out.
    if (tagSize == 0 || tagSize > out.size())
        throw std::runtime_error("LAME gave no stream tag");
    std::memcpy(out.data(), scratch.data(), tagSize);
    return out;
}

float Mp3Encoder::decodedPeak(const std::vector<std::uint8_t>& mp3) {
    struct HipCloser {
        void operator()(hip_global_flags* h) const { hip_decode_exit(h); }
    };
    std::unique_ptr<hip_global_flags, HipCloser> hip(hip_decode_init());
    if (!hip)
        throw std::runtime_error("The MP3 decoder could not start");
    constexpr std::size_t FEED = 256;
    std::vector<short> l(4608), r(4608);
    std::vector<unsigned char> feed(FEED);
    // Samples come back as 16-bit values, so the peak cannot read above 1.0 however far the
    // decoded wave overshoots.
    int peak = 0;
    for (std::size_t at = 0; at < mp3.size(); at += FEED) {
        std::size_t n = std::min(FEED, mp3.size() - at);
        std::copy(mp3.begin() + at, mp3.begin() + at + n, feed.begin());
        // One frame per call; calls with no new bytes drain whatever frames are complete.
        for (std::size_t len = n;; len = 0) {
            // The first pass hands over the new bytes and later ones pass length 0, so no byte is
            // fed twice.
            int got = hip_decode1(hip.get(), feed.data(), len, l.data(), r.data());
            if (got < 0)
                throw std::runtime_error("The MP3 decoder failed");
            if (got == 0)
                break;
            for (int i = 0; i < got; ++i)
                peak = std::max({peak, std::abs(int(l[i])), std::abs(int(r[i]))});
        }
    }
    return static_cast<float>(peak) / 32768.0f;
}

std::vector<std::uint8_t> Mp3Encoder::encodeBelow(std::vector<float> left, std::vector<float> right, int kbps,
                                                  float ceilingDb) {
    // One first encode and at most three more. The vectors are taken by value, so the scaling does
    // not touch the caller's samples.
    constexpr int TRIES = 4;
    const float ceiling = dbToGain(ceilingDb);
    std::vector<std::uint8_t> mp3 = encode(left, right, kbps);
    for (int attempt = 1; attempt < TRIES; ++attempt) {
        float peak = decodedPeak(mp3);
        if (peak <= ceiling)
            break;
        // The extra 3 percent leaves room because lossy coding does not scale exactly: a ceiling
        // of 0.891 and a peak of 0.95 give 0.91. The peak is above the ceiling here, so it is not
        // zero.
        float g = ceiling / peak * 0.97f;
        for (float& v : left)
            v *= g;
        // Both sides get the same gain, which keeps the stereo balance; for mono this loop has
        // nothing to do.
        for (float& v : right)
            v *= g;
        mp3 = encode(left, right, kbps);
    }
    return mp3;
}

}  // namespace assetbake::sound
