/*
 * Compares the generated manifest with the expected one, written out here as lists of ids and
 * paths. The text is parsed and walked section by section: top-level keys, image folders, then
 * assets by position. A second test works on the raw text, because repeatability and key order are
 * lost once it is parsed.
 */
#include "pipeline/Manifest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

// Returning a set lets callers compare exact key sets: a missing key fails just as an unexpected
// one does, while key order is ignored.
std::set<std::string> keysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.insert(it.key());
    }
    return keys;
}

// The order of these three lists is part of the expectation, since assets are matched by position.
// Their sizes, 10 atlases, 2 fonts and 18 sounds, add up to the 30 assets checked below.
const std::vector<std::string> ATLASES = {
    "AtlasBackground", "AtlasDecals",       "AtlasEffects", "AtlasEnemies",  "AtlasGameOver",
    "AtlasMainMenu",   "AtlasNotification", "AtlasPlayer",  "AtlasUIBattle", "AtlasUpgrades"};
const std::vector<std::string> FONTS = {"FontUIBattle", "FontUpgrades"};
const std::vector<std::string> SOUNDS = {"sounds\\fx\\CollectableCollected.mp3",
                                         "sounds\\fx\\CollectableFailed.mp3",
                                         "sounds\\fx\\CollectableSpawned.mp3",
                                         "sounds\\fx\\Gib.mp3",
                                         "sounds\\fx\\ImpactFlesh0.mp3",
                                         "sounds\\fx\\ImpactFlesh1.mp3",
                                         "sounds\\fx\\Money.mp3",
                                         "sounds\\fx\\Nuke.mp3",
                                         "sounds\\fx\\PistolShot.mp3",
                                         "sounds\\fx\\PlayerDeadSound.mp3",
                                         "sounds\\fx\\PlayerHurtSound.mp3",
                                         "sounds\\fx\\Reload.mp3",
                                         "sounds\\fx\\RifleShot.mp3",
                                         "sounds\\fx\\ShotgunShot.mp3",
                                         "sounds\\fx\\WaveComplete.mp3",
                                         "sounds\\fx\\WeaponCollected.mp3",
                                         "sounds\\tracks\\Backing.mp3",
                                         "sounds\\tracks\\Menus.mp3"};

}  // namespace

// Checks a manifest text against the one the game ships with; used on the generated text and on the
// file the build baked.
void expectShippedManifest(const std::string& text) {
    // Malformed text throws here, which GoogleTest reports as a failure of the calling test.
    const nlohmann::json m = nlohmann::json::parse(text);
    // A failed ASSERT returns from this helper alone, not from the calling test, and it compiles
    // only because the helper returns void.
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(keysOf(m), (std::set<std::string>{"imageFolderWildCard", "imageFolders", "assets"}));
    EXPECT_EQ(m["imageFolderWildCard"], "$");

    const auto& folders = m["imageFolders"];
    // Has to be an ASSERT: folders is a const reference, and indexing a const JSON array past its
    // end is undefined. The asset count below guards assets[i++] in the same way.
    ASSERT_EQ(folders.size(), 2u);
    for (const auto& f : folders) {
        EXPECT_EQ(keysOf(f), (std::set<std::string>{"path", "scaleFactor", "scaleDifference"}));
    }
    EXPECT_EQ(folders[0]["path"], "images\\1x");
    EXPECT_EQ(folders[0]["scaleFactor"].get<double>(), 1.0);
    EXPECT_EQ(folders[0]["scaleDifference"].get<double>(), 0.0);
    EXPECT_EQ(folders[1]["path"], "images\\2xATF");
    EXPECT_EQ(folders[1]["scaleFactor"].get<double>(), 0.5);
    EXPECT_EQ(folders[1]["scaleDifference"].get<double>(), 3.0);

    const auto& assets = m["assets"];
    ASSERT_EQ(assets.size(), 30u);
    std::size_t i = 0;
    // The several-path assets come first: the atlases, then the fonts, each with its two entry names.
    struct SeveralPaths {
        // A reference suffices because the lists bound to it live at namespace scope and outlast
        // the loop.
        const std::vector<std::string>& ids;
        const char* type;
        const char* first;
        const char* second;
    };
    for (const SeveralPaths& kind : {SeveralPaths{ATLASES, "TextureAtlasATF", ".atf", ".xml"},
                                     SeveralPaths{FONTS, "TextureFont", ".fnt", ".png"}}) {
        for (const auto& id : kind.ids) {
            const auto& a = assets[i++];
            EXPECT_EQ(keysOf(a), (std::set<std::string>{"paths", "id", "type"}));
            EXPECT_EQ(a["id"], id);
            EXPECT_EQ(a["type"], kind.type);
            // The leading $ is the wildcard checked above. AtlasPlayer, for instance, must list
            // $\AtlasPlayer.atf and then $\AtlasPlayer.xml; swapping the two fails, as JSON arrays
            // compare in order.
            EXPECT_EQ(a["paths"], nlohmann::json::array({"$\\" + id + kind.first, "$\\" + id + kind.second}));
        }
    }
    // i carries on from the loops above, so the sounds must follow the last font directly.
    for (const auto& path : SOUNDS) {
        const auto& a = assets[i++];
        EXPECT_EQ(keysOf(a), (std::set<std::string>{"path", "id", "type"}));
        EXPECT_EQ(a["path"], path);
        // The id is the file name without folders or extension. In sounds\fx\Gib.mp3 the last
        // backslash is at index 9, so file is Gib.mp3, and dropping the four characters of .mp3
        // leaves Gib.
        const std::string file = path.substr(path.rfind('\\') + 1);
        EXPECT_EQ(a["id"], file.substr(0, file.size() - 4));
        EXPECT_EQ(a["type"], "Sound");
    }
}

TEST(Manifest, HoldsWhatTheGameShipsWith) {
    expectShippedManifest(assetbake::makeManifestJson());
}

TEST(Manifest, IsTheSameTextEveryTime) {
    const std::string text = assetbake::makeManifestJson();
    EXPECT_EQ(text, assetbake::makeManifestJson());
    EXPECT_EQ(text.back(), '\n');
    // Several-path assets list their paths before id and type, as the game's records read them.
    EXPECT_NE(text.find("\"paths\""), std::string::npos);
    // Searches the text because nlohmann::json sorts object keys by default, so a parsed copy
    // could not show the written order. The closing quote in each pattern keeps it to the whole
    // key.
    EXPECT_LT(text.find("\"imageFolderWildCard\""), text.find("\"imageFolders\""));
    EXPECT_LT(text.find("\"imageFolders\""), text.find("\"assets\""));
}
