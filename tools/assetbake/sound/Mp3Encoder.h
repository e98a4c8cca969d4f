#pragma once
// Encodes floating-point samples (-1..1, 44.1 kHz) to constant-bit-rate MP3 with LAME.
// The first frame carries the encoder's delay and padding so players trim them and loops join cleanly.
#include <cstdint>
#include <vector>

namespace assetbake::sound {

class Mp3Encoder {
public:
    // Mono when right is empty, joint stereo otherwise (both sides must be the same length).
    static std::vector<std::uint8_t> encode(const std::vector<float>& left, const std::vector<float>& right,
                                            int kbps);

    // Decodes the stream and returns its highest sample level (1 = full scale). Coding can lift
    // sharp peaks above the level that went in, so the baker checks what will be heard.
    static float decodedPeak(const std::vector<std::uint8_t>& mp3);

    // Encodes, then lowers the level and encodes again until the decoded peak stays below
    // ceilingDb (at most a few tries; each one only ever turns the sound down).
    static std::vector<std::uint8_t> encodeBelow(std::vector<float> left, std::vector<float> right, int kbps,
                                                 float ceilingDb);
};

}  // namespace assetbake::sound
