#pragma once
// The assets this build baked (build/assets/Assets.obb and AssetsMeta.json), read through the game's own
// manifest reader and asset kinds, loaded once per test program and kept until it ends.
//
// The repository is shared by every test of the program: what a test changes on an asset (a texture's
// pivot, as the menu's anchoring does) the next one sees, as the game's later screens would.
class ZipAssetLoader;

class BakedAssets {
public:
    // Every asset of the manifest, loaded on the first call. Throws std::runtime_error naming the file and
    // the fault when the baked files are missing or cannot be loaded.
    static ZipAssetLoader& repository();
    // The folder that holds assets/ (the build folder).
    static const char* dataFolder();
    // Points SDL at its dummy audio and video drivers, as headless runs do: the sounds the tests decode
    // and play go to the silent driver, whatever the machine has.
    static void useSilentDrivers();
};
