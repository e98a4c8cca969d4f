// Placeholder until the world and interface art lands.
#include "BakeTypes.h"

namespace assetbake {
// Each function returns its atlas's id with an empty image list, which AssetBaker::bake accepts as
// an atlas without art: it records a warning and packs a 1 x 1 transparent sheet.
AtlasArt drawAtlasBackground() { return {"AtlasBackground", {}}; }
AtlasArt drawAtlasMainMenu() { return {"AtlasMainMenu", {}}; }
AtlasArt drawAtlasEffects() { return {"AtlasEffects", {}}; }
AtlasArt drawAtlasDecals() { return {"AtlasDecals", {}}; }
AtlasArt drawAtlasUIBattle() { return {"AtlasUIBattle", {}}; }
AtlasArt drawAtlasNotification() { return {"AtlasNotification", {}}; }
AtlasArt drawAtlasGameOver() { return {"AtlasGameOver", {}}; }
AtlasArt drawAtlasUpgrades() { return {"AtlasUpgrades", {}}; }
}  // namespace assetbake
