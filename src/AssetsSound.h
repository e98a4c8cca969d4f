/*
 * Names each sound by a compile-time constant, so that a mistyped name fails to compile where a
 * mistyped literal would not, and gathers the same constants in ALL for code that goes through the
 * whole set. The strings are the ids; the upper-case names exist only in C++ and lose the ids'
 * capitals. There is no state and nothing to set up before use.
 */
#pragma once
// Ids of the sounds of the asset manifest (type "Sound"): sixteen effects and two music tracks.
class AssetsSound {
public:
    // These are plain C strings, so compare ids by their content; == would compare addresses.
    static constexpr const char* COLLECTABLECOLLECTED = "CollectableCollected";
    static constexpr const char* COLLECTABLEFAILED = "CollectableFailed";
    static constexpr const char* COLLECTABLESPAWNED = "CollectableSpawned";
    static constexpr const char* GIB = "Gib";
    // The two flesh impacts are separate ids, so code that wants either one has to choose between
    // them.
    static constexpr const char* IMPACTFLESH0 = "ImpactFlesh0";
    static constexpr const char* IMPACTFLESH1 = "ImpactFlesh1";
    static constexpr const char* MONEY = "Money";
    static constexpr const char* NUKE = "Nuke";
    static constexpr const char* PISTOLSHOT = "PistolShot";
    static constexpr const char* PLAYERDEADSOUND = "PlayerDeadSound";
    static constexpr const char* PLAYERHURTSOUND = "PlayerHurtSound";
    static constexpr const char* RELOAD = "Reload";
    static constexpr const char* RIFLESHOT = "RifleShot";
    static constexpr const char* SHOTGUNSHOT = "ShotgunShot";
    static constexpr const char* WAVECOMPLETE = "WaveComplete";
    static constexpr const char* WEAPONCOLLECTED = "WeaponCollected";
    // Music tracks, also registered with the sound group "tracks".
    static constexpr const char* BACKING = "Backing";
    static constexpr const char* MENUS = "Menus";

    // Holds the sixteen effects first and the two music tracks last. The length follows from the
    // list, but a new constant above is not picked up by itself and has to be added here too.
    static constexpr const char* ALL[] = {COLLECTABLECOLLECTED,
                                          COLLECTABLEFAILED,
                                          COLLECTABLESPAWNED,
                                          GIB,
                                          IMPACTFLESH0,
                                          IMPACTFLESH1,
                                          MONEY,
                                          NUKE,
                                          PISTOLSHOT,
                                          PLAYERDEADSOUND,
                                          PLAYERHURTSOUND,
                                          RELOAD,
                                          RIFLESHOT,
                                          SHOTGUNSHOT,
                                          WAVECOMPLETE,
                                          WEAPONCOLLECTED,
                                          BACKING,
                                          MENUS};
};
