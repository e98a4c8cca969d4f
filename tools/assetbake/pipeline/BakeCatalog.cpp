/*
 * Holds the fixed lists of atlas, font and sound ids and builds archive entry names from them.
 * AssetBaker::bake takes from here both the ids it accepts and the order it writes them in, so
 * changing a list changes what the archive contains. The lists are built on first call and
 * returned by reference, so callers share one copy that lasts for the program.
 */
#include "pipeline/BakeCatalog.h"

namespace assetbake {

// The doubled backslash is a single character in the string. The image entry names start with this
// value, so they must not be built before static initialisation has reached it.
const std::string BakeCatalog::IMAGE_FOLDER = "images\\2xATF";

// An id added here without art still gets entries, holding an empty sheet, and a warning.
const std::vector<std::string>& BakeCatalog::atlasIds() {
    static const std::vector<std::string> ids = {
        "AtlasBackground", "AtlasDecals",       "AtlasEffects", "AtlasEnemies",  "AtlasGameOver",
        "AtlasMainMenu",   "AtlasNotification", "AtlasPlayer",  "AtlasUIBattle", "AtlasUpgrades"};
    return ids;
}

// Each id here needs a matching FontSpec in the inputs, or the bake throws.
const std::vector<std::string>& BakeCatalog::fontIds() {
    static const std::vector<std::string> ids = {"FontUIBattle", "FontUpgrades"};
    return ids;
}

// The folder becomes part of the entry name, so moving a sound between "fx" and "tracks" changes
// the name it is stored under.
const std::vector<SoundSlot>& BakeCatalog::sounds() {
    static const std::vector<SoundSlot> slots = {{"CollectableCollected", "fx"},
                                                 {"CollectableFailed", "fx"},
                                                 {"CollectableSpawned", "fx"},
                                                 {"Gib", "fx"},
                                                 {"ImpactFlesh0", "fx"},
                                                 {"ImpactFlesh1", "fx"},
                                                 {"Money", "fx"},
                                                 {"Nuke", "fx"},
                                                 {"PistolShot", "fx"},
                                                 {"PlayerDeadSound", "fx"},
                                                 {"PlayerHurtSound", "fx"},
                                                 {"Reload", "fx"},
                                                 {"RifleShot", "fx"},
                                                 {"ShotgunShot", "fx"},
                                                 {"WaveComplete", "fx"},
                                                 {"WeaponCollected", "fx"},
                                                 {"Backing", "tracks"},
                                                 {"Menus", "tracks"}};
    return slots;
}

// The ".atf" name must agree with the imagePath that AtlasPacker::atlasXml writes, which is also
// the id plus ".atf".
std::string BakeCatalog::atlasTextureEntry(const std::string& atlasId) {
    return IMAGE_FOLDER + "\\" + atlasId + ".atf";
}

std::string BakeCatalog::atlasXmlEntry(const std::string& atlasId) {
    return IMAGE_FOLDER + "\\" + atlasId + ".xml";
}

std::string BakeCatalog::fontXmlEntry(const std::string& fontId) {
    return IMAGE_FOLDER + "\\" + fontId + ".fnt";
}

std::string BakeCatalog::fontPageEntry(const std::string& fontId) {
    return IMAGE_FOLDER + "\\" + fontId + ".png";
}

// The slot {"Gib", "fx"} gives sounds\fx\Gib.mp3.
std::string BakeCatalog::soundEntry(const SoundSlot& sound) {
    return "sounds\\" + sound.folder + "\\" + sound.id + ".mp3";
}

// Repeats the order in which AssetBaker::bake adds its entries, so the two must change together.
// Ten atlases and two fonts with two entries each, plus eighteen sounds, make 20 + 4 + 18 = 42
// names.
std::vector<std::string> BakeCatalog::allEntries() {
    std::vector<std::string> entries;
    for (const auto& id : atlasIds()) {
        entries.push_back(atlasTextureEntry(id));
        entries.push_back(atlasXmlEntry(id));
    }
    for (const auto& id : fontIds()) {
        entries.push_back(fontXmlEntry(id));
        entries.push_back(fontPageEntry(id));
    }
    for (const auto& sound : sounds()) {
        entries.push_back(soundEntry(sound));
    }
    return entries;
}

}  // namespace assetbake
