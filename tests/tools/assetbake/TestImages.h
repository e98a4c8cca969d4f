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

// Reads a whole file; empty when it is missing.
std::vector<std::uint8_t> readFileForTest(const std::string& path);
