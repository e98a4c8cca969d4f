#pragma once
// The application-wide numbers and paths.
class Constants {
public:
    // Logical screen.
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 320;
    static constexpr int WIDTH_HALF = 240;
    static constexpr int HEIGHT_HALF = 160;
    static constexpr int FPS = 60;

    // The asset archive and its manifest, beside the program.
    static constexpr const char* RELATIVE_OBB_PATH = "assets/Assets.obb";
    static constexpr const char* RELATIVE_META_PATH = "assets/AssetsMeta.json";

    // Name of the local store that keeps the save record.
    static constexpr const char* SHARED_OBJECT_PATH = "com.larkmoorworks.cinderhold";

    // Camera masks: the screen camera draws the interface, the game camera the battle's actors.
    static constexpr unsigned DEFAULT_CAM_MASK = 1;
    static constexpr unsigned GAME_CAM_MASK = 4;

    // The upgrade grid: one row per weapon, one column per upgrade.
    static constexpr int WEAPON_COUNT = 3;
    static constexpr int UPGRADE_COUNT_PER_WEAPON = 8;
};
