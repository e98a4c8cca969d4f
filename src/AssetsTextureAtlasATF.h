/*
 * Gives the ten texture atlases compile-time names and lists them in ALL, so loading code can walk
 * the set while scenes name a single atlas. A new atlas needs both its constant and an entry in
 * ALL.
 */
#pragma once
// Ids of the texture atlases of the asset manifest (type "TextureAtlasATF").
class AssetsTextureAtlasATF {
public:
    static constexpr const char* ATLASBACKGROUND = "AtlasBackground";
    static constexpr const char* ATLASDECALS = "AtlasDecals";
    static constexpr const char* ATLASEFFECTS = "AtlasEffects";
    static constexpr const char* ATLASENEMIES = "AtlasEnemies";
    static constexpr const char* ATLASGAMEOVER = "AtlasGameOver";
    static constexpr const char* ATLASMAINMENU = "AtlasMainMenu";
    static constexpr const char* ATLASNOTIFICATION = "AtlasNotification";
    static constexpr const char* ATLASPLAYER = "AtlasPlayer";
    // The id keeps the capitals of "UI", so it cannot be rebuilt from the constant's name.
    static constexpr const char* ATLASUIBATTLE = "AtlasUIBattle";
    static constexpr const char* ATLASUPGRADES = "AtlasUpgrades";

    // Every atlas, in manifest order.
    static constexpr const char* ALL[] = {ATLASBACKGROUND, ATLASDECALS,   ATLASEFFECTS,      ATLASENEMIES,
                                          ATLASGAMEOVER,   ATLASMAINMENU, ATLASNOTIFICATION, ATLASPLAYER,
                                          ATLASUIBATTLE,   ATLASUPGRADES};
};
