// Placeholder until the synthesised sounds land.
#include "BakeTypes.h"

namespace assetbake {
std::vector<SoundClip> makeAllSounds() { return {}; }
}  // namespace assetbake
