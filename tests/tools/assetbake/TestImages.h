#pragma once
// Small helpers shared by the baker's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "BakeTypes.h"

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes PNG bytes to RGBA; an empty result (width 0) when they are not a PNG.
DecodedPng decodePngForTest(const std::vector<std::uint8_t>& bytes);

// A w x h image filled with one colour.
assetbake::Image flatImage(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b, std::uint8_t a);

// MP3 bytes decoded whole to 16-bit samples (the left channel, or the only one); rate 0 and no samples
// when the decoder finds no audio or fails part-way.
struct DecodedMp3 {
    int rate = 0;
    int channels = 0;
    std::vector<short> left;
    std::vector<short> right;  // empty for mono
    double seconds() const { return rate > 0 ? static_cast<double>(left.size()) / rate : 0.0; }
};
DecodedMp3 decodeMp3ForTest(const std::vector<std::uint8_t>& bytes);

// Reads a whole file; empty when it is missing.
std::vector<std::uint8_t> readFileForTest(const std::string& path);
