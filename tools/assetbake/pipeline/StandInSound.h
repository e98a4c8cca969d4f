#pragma once
// A short stretch of silence encoded as MP3, written in place of a sound that is not made yet so
// that the archive stays loadable.
#include <cstdint>
#include <vector>

namespace assetbake {

std::vector<std::uint8_t> silentMp3(double seconds = 0.1);

}  // namespace assetbake
