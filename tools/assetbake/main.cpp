// assetbake: draws the game's art, synthesises its sounds, rasterises its fonts and writes
// assets/Assets.obb and assets/AssetsMeta.json.
//
//   assetbake --out DIR [--contact-sheets DIR] [--font-dir DIR]
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "BakeTypes.h"
#include "pipeline/AssetBaker.h"
#include "pipeline/ContactSheet.h"

namespace {

// Parses the options, gathers art, sounds and font descriptions into one BakeInputs, bakes them in
// memory and only then writes the archive and manifest. Contact sheets follow if a directory was
// given, then the warnings go to stderr and a summary with timings to stdout. The exit code is 0
// on success, 1 when a standard exception ends the bake, and 2 for a bad command line.
int usage() {
    std::cerr << "usage: assetbake --out DIR [--contact-sheets DIR] [--font-dir DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetDir, fontDir = "/usr/share/fonts/opentype";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so an argument in last place cannot be valid: a lone "--out"
        // ends here with the usage text and code 2.
        if (i + 1 >= argc) {
            return usage();
        }
        if (arg == "--out") {
            outDir = argv[++i];
        } else if (arg == "--contact-sheets") {
            sheetDir = argv[++i];
        } else if (arg == "--font-dir") {
            fontDir = argv[++i];
        } else {
            return usage();
        }
    }
    if (outDir.empty()) {
        return usage();
    }
    try {
        using namespace assetbake;
        const auto start = std::chrono::steady_clock::now();
        BakeInputs inputs;
        // The order of this list does not matter, because bake() looks atlases up by id and writes
        // them in catalog order. An id the catalog lacks, or one listed twice, makes it throw.
        inputs.atlases = {drawAtlasBackground(),   drawAtlasDecals(),   drawAtlasEffects(),
                          drawAtlasEnemies(),      drawAtlasGameOver(), drawAtlasMainMenu(),
                          drawAtlasNotification(), drawAtlasPlayer(),   drawAtlasUIBattle(),
                          drawAtlasUpgrades()};
        const auto drawn = std::chrono::steady_clock::now();
        inputs.sounds = makeAllSounds();
        const auto synthesised = std::chrono::steady_clock::now();
        inputs.fonts = FontBaker::gameFonts(fontDir);
        const BakeOutput output = AssetBaker::bake(inputs);
        AssetBaker::writeFiles(output, outDir);
        // The sheets come after writeFiles(), so a failure here returns 1 with the archive and
        // manifest already in place.
        if (!sheetDir.empty()) {
            std::filesystem::create_directories(sheetDir);
            for (const AtlasArt& art : inputs.atlases) {
                writeContactSheet(art, (std::filesystem::path(sheetDir) / (art.id + ".png")).string());
            }
        }
        for (const std::string& warning : output.warnings) {
            std::cerr << "assetbake: warning: " << warning << "\n";
        }
        for (const AtlasSummary& a : output.atlases) {
            std::cout << "assetbake: " << a.id << " " << a.images << " images, " << a.width << "x" << a.height
                      << " " << (a.dxt1 ? "DXT1" : "DXT5") << "\n";
        }
        const auto seconds = [](auto from, auto to) {
            return std::chrono::duration<double>(to - from).count();
        };
        const auto end = std::chrono::steady_clock::now();
        std::cout << "assetbake: wrote " << outDir << "/Assets.obb (" << output.archive.size()
                  << " bytes) in " << seconds(start, end) << " s (art " << seconds(start, drawn)
                  << " s, sounds " << seconds(drawn, synthesised) << " s, packing, fonts and archive "
                  << seconds(synthesised, end) << " s)\n";
    } catch (const std::exception& e) {
        std::cerr << "assetbake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
