// Placeholder until the character art lands.
#include "BakeTypes.h"

namespace assetbake {
AtlasArt drawAtlasEnemies() { return {"AtlasEnemies", {}}; }
AtlasArt drawAtlasPlayer() { return {"AtlasPlayer", {}}; }
}  // namespace assetbake
