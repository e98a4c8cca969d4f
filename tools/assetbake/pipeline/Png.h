#pragma once
// PNG encoding of straight RGBA8 pixels; the same pixels always give the same bytes.
#include <cstdint>
#include <vector>

namespace assetbake {

std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height);

}  // namespace assetbake
