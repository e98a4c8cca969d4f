#pragma once
// The asset ids the game loads and where each lies in the archive.
#include <string>
#include <vector>

namespace assetbake {

struct SoundSlot {
    std::string id;
    std::string folder;  // "fx" or "tracks"
};

struct BakeCatalog {
    // The image folder the game reads (its manifest selector picks the 2x folder).
    static const std::string IMAGE_FOLDER;

    // The ten atlases, the two fonts and the eighteen sounds, in the game's id-table order.
    static const std::vector<std::string>& atlasIds();
    static const std::vector<std::string>& fontIds();
    static const std::vector<SoundSlot>& sounds();

    // Archive entry names, with backslashes as the game looks them up.
    static std::string atlasTextureEntry(const std::string& atlasId);  // images\2xATF\<id>.atf
    static std::string atlasXmlEntry(const std::string& atlasId);      // images\2xATF\<id>.xml
    static std::string fontXmlEntry(const std::string& fontId);        // images\2xATF\<id>.fnt
    static std::string fontPageEntry(const std::string& fontId);       // images\2xATF\<id>.png
    static std::string soundEntry(const SoundSlot& sound);             // sounds\<folder>\<id>.mp3

    // Every entry of the archive in archive order: atlases, fonts, then sounds.
    static std::vector<std::string> allEntries();
};

}  // namespace assetbake
