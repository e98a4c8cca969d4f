#pragma once
// What the art and sound makers hand to the baker, which packs, encodes and archives it.
#include <cstdint>
#include <string>
#include <vector>

namespace assetbake {

// One named image of an atlas, drawn at twice its logical size (2 atlas pixels per game unit).
// Pixels are straight (not premultiplied) RGBA8, row by row from the top, width * height * 4 bytes.
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Packed whole, its transparent margin kept, rather than trimmed to its visible pixels. For an image
    // drawn many times its size: a trimmed image is drawn only as far as its last visible pixels, and
    // scaled up, that cut shows as straight edges; kept whole, its edges fall on transparent pixels.
    bool keepMargin = false;
};

// Every image of one atlas; id is the atlas's asset id, e.g. "AtlasBackground".
struct AtlasArt {
    std::string id;
    std::vector<Image> images;
};

// One sound, keyed by its asset id (e.g. "Gib", "Backing"), already encoded as MP3.
struct SoundClip {
    std::string id;
    std::vector<std::uint8_t> mp3;
};

// The survivor and the enemies (art/characters).
AtlasArt drawAtlasEnemies();
AtlasArt drawAtlasPlayer();

// The floor, menus, effects, decals and interface screens (art/world).
AtlasArt drawAtlasBackground();
AtlasArt drawAtlasMainMenu();
AtlasArt drawAtlasEffects();
AtlasArt drawAtlasDecals();
AtlasArt drawAtlasUIBattle();
AtlasArt drawAtlasNotification();
AtlasArt drawAtlasGameOver();
AtlasArt drawAtlasUpgrades();

// The sixteen effects and the two music loops (sound/).
std::vector<SoundClip> makeAllSounds();

}  // namespace assetbake
