// Checks of the archive and manifest the build baked into its assets/ folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/atf/AtfCodec.h"
#include "tools/assetbake/TestImages.h"
#include "tools/assetbake/ZipTestReader.h"

void expectShippedManifest(const std::string& text);  // ManifestTest.cpp

namespace {

// The macro has to be defined by the build as a string; the archive and manifest paths are made by
// appending to it.
const std::string ASSETS_DIR = CINDERHOLD_ASSETS_DIR;

// Image names of an atlas: single names and frame runs (prefix + first..last, no leading zeros).
struct FrameRun {
    // Both ends count: {"Gib", 0, 4} stands for the five images Gib0 to Gib4.
    std::string prefix;
    int first;
    int last;
};
// What one atlas has to hold. Names from singles and runs are required, those in optional may be
// there or not, and any other image in the atlas fails the catalog test, so a new image needs an
// entry here as well.
struct AtlasNames {
    std::string id;
    std::vector<std::string> singles;
    std::vector<FrameRun> runs;
    std::vector<std::string> optional;
};

// The table is built on the first call and shared by reference afterwards. The catalog test and
// the test of numbered runs both walk it.
const std::vector<AtlasNames>& catalog() {
    static const std::vector<AtlasNames> atlases = {
        {"AtlasBackground", {"Background"}, {}, {}},
        {"AtlasDecals",
         {"MarthaGib"},
         {{"BloodSplat", 0, 4},
          {"MarthaSplat", 0, 1},
          {"BloodExplosion", 0, 2},
          {"MarthaExplosion", 0, 1},
          {"Gib", 0, 4}},
         {}},
        {"AtlasEffects",
         {"Tracer", "NewWave", "WaveComplete", "Red", "CriticalHit", "Coin", "BloodMist", "Explosion",
          "Shockwave", "SpawnSpray0", "Nuke0", "Nuke1", "MarthaMist", "MarthaExplosion"},
         {},
         {}},
        {"AtlasEnemies",
         {"ZombieHeadBottom", "ZombieHeadTop", "ZombieArmourHeadBottom", "ZombieArmourHeadTop",
          "BruteHeadBottom", "BruteHeadTop", "BruteArmourHeadBottom", "BruteArmourHeadTop",
          "ExploderHeadBottom", "ExploderHeadTop", "HealthBar", "HealthBarFill"},
         {{"ZombieFeetWalk", 0, 15},
          {"BruteFeetWalk", 0, 15},
          {"MarthaFeetWalk", 0, 15},
          {"ZombieTorsoWalk", 0, 30},
          {"ZombieArmourTorsoWalk", 0, 30},
          {"BruteTorsoWalk", 0, 30},
          {"BruteArmourTorsoWalk", 0, 30},
          {"ExploderTorsoWalk", 0, 30},
          {"ExploderArmourTorsoWalk", 0, 30},
          {"Spawn", 0, 20}},
         {}},
        {"AtlasGameOver",
         {"Container", "GameCompleteContainer", "NewHighScore", "ButtonQuit", "ButtonNewGame"},
         {},
         {}},
        {"AtlasMainMenu",
         {"Background", "Player", "Exploder", "Brute", "Standard", "ButtonPlay", "ButtonCharacters",
          "ButtonRanks", "LarkmoorLogo", "Logo", "ButtonPlayer", "ButtonStandard", "ButtonBrute",
          "ButtonMartha", "ButtonSpore", "ButtonDone"},
         {},
         {}},
        {"AtlasNotification",
         {"Overlay", "Container", "ToggleOn", "ToggleOff", "ButtonQuit", "ButtonResume"},
         {},
         {}},
        {"AtlasPlayer",
         {"HeadBottom", "HeadTop", "PlayerRadius", "PlayerRadiusReload", "PickupXP2x", "PickupHealth",
          "PickupPistol", "PickupRifle", "PickupShotgun", "PickupNuke", "PickupSpeed", "PickupTurbo"},
         {{"FeetWalk", 0, 20},
          {"TorsoPistolAttack", 0, 10},
          {"TorsoRifleAttack", 0, 10},
          {"TorsoShotgunAttack", 0, 10}},
         {}},
        {"AtlasUIBattle",
         {"OverlayBottom", "OverlayTop", "HealthEmpty", "HealthFull", "ButtonPause", "Points", "Container",
          "WeaponPistol", "WeaponRifle", "WeaponShotgun", "Ammo", "PowerupSpeed", "PowerupTurbo"},
         {},
         {"Speech"}},
        {"AtlasUpgrades",
         {"Container", "Coin", "ButtonBuy", "ButtonReset", "ButtonFight", "UpgradeDamage",
          "UpgradeRateOfFire", "UpgradeReloadSpeed", "UpgradeHealth", "UpgradeAmmo", "UpgradeCritical",
          "CostContainer", "CostContainerGrey", "UpgradeSelected", "UpgradeGrey", "UpgradePurchased"},
         {},
         {}},
    };
    return atlases;
}

// Expands the runs after the single names and leaves the optional ones out. AtlasDecals gives 18
// names: 1 single and runs of 5, 2, 3, 2 and 5.
std::vector<std::string> requiredNames(const AtlasNames& a) {
    std::vector<std::string> names = a.singles;
    for (const FrameRun& run : a.runs) {
        for (int i = run.first; i <= run.last; ++i) {
            names.push_back(run.prefix + std::to_string(i));
        }
    }
    return names;
}

// Frame sizes (in atlas pixels) that the game's code relies on.
struct FixedSize {
    std::string atlas;
    std::string name;
    int width;
    int height;
};
// Sheet pixels are two to a unit: 1920 x 1280 is the 960 x 640 level, and 512 is 256 units across,
// a radius of 128. The sizes are compared with an image's frame, so trimming does not change the
// outcome.
const std::vector<FixedSize> FIXED_SIZES = {
    {"AtlasBackground", "Background", 1920, 1280},  // exactly the 960 x 640 level
    {"AtlasPlayer", "PlayerRadius", 512, 512},      // a ring of radius 128 at scale 1
};

// The game's texts in FontUIBattle: capitals, digits, space and the quips' and labels' marks.
const std::string BATTLE_FONT_TEXT = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !').:?/-+";
const std::string UPGRADES_FONT_TEXT = "0123456789";

// Fixture that reads the two baked files once for the whole suite and gives each test its own zip
// reader over the shared archive bytes. The static helpers turn atlas entries into rectangles and
// pixels for the tests.
class BakedAssets : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the suite's first test. The results are held in static
    // pointers because no fixture object exists yet at that point.
    static void SetUpTestSuite() {
        archive = new std::vector<std::uint8_t>(readFileForTest(ASSETS_DIR + "/Assets.obb"));
        manifest = new std::vector<std::uint8_t>(readFileForTest(ASSETS_DIR + "/AssetsMeta.json"));
    }
    static void TearDownTestSuite() {
        delete archive;
        delete manifest;
        archive = manifest = nullptr;
    }
    void SetUp() override {
        // A failed ASSERT here makes GoogleTest skip the test's body, so the bodies can rely on
        // the archive, the manifest and zip being present.
        ASSERT_FALSE(archive->empty()) << ASSETS_DIR << "/Assets.obb is missing: build the assets target";
        ASSERT_FALSE(manifest->empty()) << ASSETS_DIR << "/AssetsMeta.json is missing";
        zip = std::make_unique<ZipTestReader>(*archive);
    }

    // A missing entry comes back as an empty vector, the same as an entry with no bytes, so
    // callers check for emptiness or let the decoding that follows fail.
    std::vector<std::uint8_t> entry(const std::string& name) const {
        auto bytes = zip->read(name);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }

    // The first six values are given when an image is read; the frame offsets stay 0 for an image
    // that was not trimmed.
    struct SubTexture {
        int x, y, width, height, frameWidth, frameHeight;
        int frameX = 0, frameY = 0;  // minus the trimmed image's place on its frame
    };
    // Reads the two entries of an atlas, its texture and its XML, and returns the rectangles by
    // image name. The sheet is decoded only for its size, which goes out through sheetW and
    // sheetH; tests that need pixels decode it themselves. If a name occurs twice, the later
    // rectangle replaces the earlier one.
    std::map<std::string, SubTexture> atlasImages(const std::string& id, int& sheetW, int& sheetH) const {
        const auto atf = entry("images\\2xATF\\" + id + ".atf");
        const platform::AtfImage sheet = platform::decodeAtf(atf.data(), atf.size());
        sheetW = sheet.width;
        sheetH = sheet.height;
        const auto xml = entry("images\\2xATF\\" + id + ".xml");
        pugi::xml_document doc;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a map.
        EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size())) << id;
        std::map<std::string, SubTexture> out;
        for (pugi::xml_node n : doc.document_element().children()) {
            // The frame starts out equal to the packed size, which is right for an untrimmed
            // image; the attributes read below replace it for a trimmed one.
            SubTexture s{n.attribute("x").as_int(),     n.attribute("y").as_int(),
                         n.attribute("width").as_int(), n.attribute("height").as_int(),
                         n.attribute("width").as_int(), n.attribute("height").as_int()};
            // The four frame attributes count only together. If one is missing, the image is taken
            // as untrimmed.
            if (n.attribute("frameX") && n.attribute("frameY") && n.attribute("frameWidth") &&
                n.attribute("frameHeight")) {
                s.frameWidth = n.attribute("frameWidth").as_int();
                s.frameHeight = n.attribute("frameHeight").as_int();
                s.frameX = n.attribute("frameX").as_int();
                s.frameY = n.attribute("frameY").as_int();
            }
            out[n.attribute("name").value()] = s;
        }
        return out;
    }

    // The RGBA rows of one sub-image of a decoded sheet.
    static std::vector<std::uint8_t> pixelsOf(const platform::AtfImage& sheet, const SubTexture& s) {
        std::vector<std::uint8_t> out;
        for (int y = s.y; y < s.y + s.height; ++y) {
            // A row of the image starts at pixel y * sheet width + x, four bytes each. The rows
            // must be gathered one by one since the sheet is wider than the image; the rectangle
            // has to lie inside the sheet.
            const auto row = sheet.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * sheet.width + s.x) * 4;
            out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(s.width) * 4);
        }
        return out;
    }
    // The sub-image on its whole frame, the trimmed margins transparent.
    static std::vector<std::uint8_t> framePixelsOf(const platform::AtfImage& sheet, const SubTexture& s) {
        // Filling with 0 makes the margins transparent. Two images trimmed differently but with
        // equal frames can then be compared byte by byte.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(s.frameWidth) * s.frameHeight * 4, 0);
        const std::vector<std::uint8_t> trimmed = pixelsOf(sheet, s);
        for (int y = 0; y < s.height; ++y) {
            const auto from = trimmed.begin() + static_cast<std::ptrdiff_t>(y) * s.width * 4;
            // The offsets are zero or negative, so subtracting them moves right and down. With a
            // frame 64 wide and offsets (-10, -6), row 0 starts at (6 * 64 + 10) * 4 = byte 1576.
            const auto at = (static_cast<std::size_t>(y - s.frameY) * s.frameWidth - s.frameX) * 4;
            std::copy(from, from + static_cast<std::ptrdiff_t>(s.width) * 4,
                      out.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return out;
    }

    static std::vector<std::uint8_t>* archive;
    static std::vector<std::uint8_t>* manifest;
    std::unique_ptr<ZipTestReader> zip;
};
std::vector<std::uint8_t>* BakedAssets::archive = nullptr;
std::vector<std::uint8_t>* BakedAssets::manifest = nullptr;

// The entry names the manifest makes with the game's folder choice (the 2x folder).
std::vector<std::string> manifestEntries(const std::vector<std::uint8_t>& text) {
    // Throws on text that is not JSON, which fails the calling test.
    const auto m = nlohmann::json::parse(text.begin(), text.end());
    const std::string wildcard = m["imageFolderWildCard"];
    std::vector<std::string> names;
    // Takes the path by value because it edits its copy. Only the first occurrence of the wildcard
    // is replaced, and a path without it passes unchanged.
    auto resolve = [&](std::string path) {
        const auto at = path.find(wildcard);
        if (at != std::string::npos) {
            path.replace(at, wildcard.size(), "images\\2xATF");
        }
        return path;
    };
    for (const auto& a : m["assets"]) {
        // An asset names either one path or a list of paths; both forms end up in the same flat
        // list, in manifest order.
        if (a.contains("path")) {
            names.push_back(resolve(a["path"]));
        } else {
            for (const auto& p : a["paths"]) {
                names.push_back(resolve(p));
            }
        }
    }
    return names;
}

// Walks MPEG audio frames from the start (after any ID3v2 tag); the count of whole, valid frames.
int mp3FramesAtStart(const std::vector<std::uint8_t>& b, int wanted) {
    // Each frame's header gives its length, and so the place where the next header must stand. The
    // walk stops at the wanted count, at the first invalid header or at a frame cut off by the
    // end, and returns the frames counted until then.
    std::size_t pos = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        // An ID3v2 size holds 7 bits in each byte, so the shifts go by 7: the bytes 0, 0, 2, 1
        // mean 2 * 128 + 1 = 257. The size leaves out the 10-byte header, and also the 10-byte
        // footer that flag 0x10 announces.
        const std::size_t tag =
            (std::size_t{b[6]} << 21) | (std::size_t{b[7]} << 14) | (std::size_t{b[8]} << 7) | b[9];
        pos = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    // Layer III bit rates in kbit/s by header index, one row for MPEG 1 and one for MPEG 2 and
    // 2.5. The zeros at both ends belong to indexes that are refused before the lookup.
    static const int BITRATES_V1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int BITRATES_V2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int RATES_V1[3] = {44100, 48000, 32000};
    int frames = 0;
    while (frames < wanted && pos + 4 <= b.size()) {
        // A frame starts with eleven set bits: the whole first byte and the top three bits of the
        // second.
        if (b[pos] != 0xFF || (b[pos + 1] & 0xE0) != 0xE0) {
            break;
        }
        const int version = (b[pos + 1] >> 3) & 3;  // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
        const int layer = (b[pos + 1] >> 1) & 3;    // 1 = Layer III
        const int bitrateIndex = b[pos + 2] >> 4;
        const int rateIndex = (b[pos + 2] >> 2) & 3;
        const int padding = (b[pos + 2] >> 1) & 1;
        // Reserved values end the walk before they are used. A rate index of 3 would read past the
        // end of RATES_V1, and the bit rate indexes 0 and 15 give no length to step by.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            break;
        }
        const int bitrate = (version == 3 ? BITRATES_V1 : BITRATES_V2)[bitrateIndex] * 1000;
        // MPEG 2 halves the MPEG 1 rates and MPEG 2.5 quarters them: 44100 becomes 22050 or 11025.
        const int rate = RATES_V1[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
        // A frame holds 1152 samples in MPEG 1 and 576 otherwise, which makes 144 or 72 bytes per
        // unit of bit rate over sample rate. At 128000 and 44100 this is 417.96, cut to 417, and
        // the padding bit adds one byte.
        const std::size_t length =
            static_cast<std::size_t>((version == 3 ? 144 : 72) * bitrate / rate + padding);
        // A frame that runs past the end of the data is not whole, so it is not counted.
        if (pos + length > b.size()) {
            break;
        }
        pos += length;
        ++frames;
    }
    return frames;
}

}  // namespace

TEST_F(BakedAssets, ManifestIsTheShippedOne) {
    expectShippedManifest(std::string(manifest->begin(), manifest->end()));
}

TEST_F(BakedAssets, ArchiveHoldsExactlyTheManifestsEntriesNoneEmpty) {
    const auto expected = manifestEntries(*manifest);
    // The figure agrees with the rest of the file: ten atlases and two fonts of two entries each
    // make 24, and the 18 sounds bring it to 42.
    EXPECT_EQ(expected.size(), 42u);
    const auto names = zip->names();
    // Comparing sets ignores order but also hides repeats, so the plain counts are compared
    // afterwards.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(expected.begin(), expected.end()));
    EXPECT_EQ(names.size(), expected.size()) << "an entry is in the archive twice";
    for (const auto& name : expected) {
        EXPECT_FALSE(entry(name).empty()) << name;
    }
    EXPECT_LT(archive->size(), 20u * 1024 * 1024);
}

TEST_F(BakedAssets, EveryAtlasDecodesAndHoldsTheCatalogsImages) {
    for (const AtlasNames& a : catalog()) {
        SCOPED_TRACE(a.id);
        int w = 0, h = 0;
        std::map<std::string, SubTexture> images;
        // Decoding a missing or broken atlas may throw. The assignment stands inside the macro so
        // that this becomes a test failure under the atlas's trace.
        ASSERT_NO_THROW(images = atlasImages(a.id, w, h));
        EXPECT_TRUE(w > 0 && (w & (w - 1)) == 0 && h > 0 && (h & (h - 1)) == 0) << w << "x" << h;
        // The standard container of version 3, as the texture tools write it.
        const auto atf = entry("images\\2xATF\\" + a.id + ".atf");
        EXPECT_EQ(platform::readAtfInfo(atf.data(), atf.size()).version, 3);
        std::string missing;
        std::set<std::string> wanted;
        for (const auto& name : requiredNames(a)) {
            wanted.insert(name);
            // Names are gathered into one string, so a single failure lists everything that is
            // missing and not just the first image.
            if (images.count(name) == 0) {
                missing += " " + name;
            }
        }
        EXPECT_TRUE(missing.empty()) << "missing:" << missing;
        std::string extra;
        for (const auto& [name, s] : images) {
            // An optional image may be present without counting as extra, and its absence is not
            // reported, since wanted holds only the required names.
            const bool optional = std::find(a.optional.begin(), a.optional.end(), name) != a.optional.end();
            if (wanted.count(name) == 0 && !optional) {
                extra += " " + name;
            }
            EXPECT_GE(s.x, 0) << name;
            EXPECT_GE(s.y, 0) << name;
            EXPECT_GT(s.width, 0) << name;
            EXPECT_GT(s.height, 0) << name;
            EXPECT_LE(s.x + s.width, w) << name;
            EXPECT_LE(s.y + s.height, h) << name;
        }
        EXPECT_TRUE(extra.empty()) << "not in the catalog:" << extra;
    }
}

TEST_F(BakedAssets, ImagesTheCodeMeasuresHaveTheirFixedSizes) {
    for (const FixedSize& f : FIXED_SIZES) {
        int w = 0, h = 0;
        const auto images = atlasImages(f.atlas, w, h);
        const auto it = images.find(f.name);
        // Stops the test before the end iterator would be dereferenced below.
        ASSERT_NE(it, images.end()) << f.atlas << " " << f.name;
        EXPECT_EQ(it->second.frameWidth, f.width) << f.name;
        EXPECT_EQ(it->second.frameHeight, f.height) << f.name;
    }
    int w = 0, h = 0;
    // Only the sheet size is of interest in this call; the returned images are dropped.
    atlasImages("AtlasBackground", w, h);
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 2048);
}

// Images whose sizes the layouts tie together: a pair drawn in one another's place must match, and the
// full-screen pictures must cover the 480 x 320 field (960 x 640 px) whatever their design.
TEST_F(BakedAssets, PairedImagesMatchAndScreenImagesCoverTheField) {
    struct Pair {
        std::string atlas, a, b;
    };
    for (const Pair& p : std::vector<Pair>{{"AtlasUIBattle", "HealthEmpty", "HealthFull"},
                                           {"AtlasNotification", "ToggleOn", "ToggleOff"},
                                           {"AtlasUpgrades", "CostContainer", "CostContainerGrey"},
                                           {"AtlasGameOver", "Container", "GameCompleteContainer"}}) {
        int w = 0, h = 0;
        const auto images = atlasImages(p.atlas, w, h);
        ASSERT_TRUE(images.count(p.a) && images.count(p.b)) << p.atlas;
        // Frames are compared, not packed sizes, because two images of one layout size can be
        // trimmed by different amounts.
        EXPECT_EQ(images.at(p.a).frameWidth, images.at(p.b).frameWidth) << p.a << " / " << p.b;
        EXPECT_EQ(images.at(p.a).frameHeight, images.at(p.b).frameHeight) << p.a << " / " << p.b;
    }
    struct Cover {
        std::string atlas, name;
    };
    for (const Cover& c : std::vector<Cover>{{"AtlasMainMenu", "Background"},
                                             {"AtlasNotification", "Overlay"},
                                             {"AtlasUpgrades", "Container"}}) {
        int w = 0, h = 0;
        const auto images = atlasImages(c.atlas, w, h);
        ASSERT_TRUE(images.count(c.name)) << c.atlas << " " << c.name;
        // A larger picture still covers the field, so this is a lower bound and not an exact size.
        EXPECT_GE(images.at(c.name).frameWidth, 960) << c.atlas << " " << c.name;
        EXPECT_GE(images.at(c.name).frameHeight, 640) << c.atlas << " " << c.name;
    }
    // The battle bars sit 16 units in from the screen edges, so they are 32 units tall.
    int w = 0, h = 0;
    const auto hud = atlasImages("AtlasUIBattle", w, h);
    // 64 sheet pixels are 32 units at two pixels to a unit.
    EXPECT_EQ(hud.at("OverlayBottom").frameHeight, 64);
    EXPECT_GE(hud.at("OverlayBottom").frameWidth, 960);
}

// The nuke's flash and wave grow to 6 and 20 times their size on the floor. Each is drawn whole (not trimmed
// to its visible pixels), and everything it shows lies inside a circle that stays a pixel clear of its edges:
// its outer pixels are fully transparent, so the image's straight edges never cut the blast, at any scale.
TEST_F(BakedAssets, TheNukesBlastStaysRoundWhenScaledUp) {
    int w = 0, h = 0;
    const auto images = atlasImages("AtlasEffects", w, h);
    const auto atf = entry("images\\2xATF\\AtlasEffects.atf");
    const platform::AtfImage sheet = platform::decodeAtf(atf.data(), atf.size());
    for (const char* name : {"Nuke0", "Nuke1"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(images.count(name));
        const SubTexture& s = images.at(name);
        EXPECT_EQ(s.width, s.frameWidth) << "drawn only as far as its visible pixels";
        EXPECT_EQ(s.height, s.frameHeight) << "drawn only as far as its visible pixels";
        const std::vector<std::uint8_t> pixels = pixelsOf(sheet, s);
        // Distances are taken from pixel centres, and the limit lies one pixel inside the shorter
        // half side. For a 200 x 200 image it is 99: the centre of the leftmost pixel in a middle
        // row is about 99.5 away and must be clear, while the next one, at about 98.5, may show.
        const double cx = s.width / 2.0, cy = s.height / 2.0, clear = std::min(cx, cy) - 1;
        int outside = 0, lit = 0;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const std::uint8_t alpha = pixels[(static_cast<std::size_t>(y) * s.width + x) * 4 + 3];
                lit += alpha > 0;
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) >= clear && alpha != 0) {
                    ++outside;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "pixels shown outside the blast's circle";
        // A circle that touches the edges of a square fills about 79 percent of it, so half is
        // within reach of a filled blast, while a thin ring or an almost empty image fails.
        EXPECT_GT(lit, s.width * s.height / 2) << "the blast fills its circle";
    }
}

// Walk cycles, attack clips, the spawner's pulse and the decal and gib variants: no image of a numbered
// run repeats the one before it.
TEST_F(BakedAssets, EveryImageOfANumberedRunDiffersFromTheOneBefore) {
    for (const AtlasNames& a : catalog()) {
        if (a.runs.empty()) {
            continue;
        }
        int w = 0, h = 0;
        const auto images = atlasImages(a.id, w, h);
        // The sheet is decoded once per atlas and shared by all its runs through the lambda below.
        const auto atf = entry("images\\2xATF\\" + a.id + ".atf");
        const platform::AtfImage sheet = platform::decodeAtf(atf.data(), atf.size());
        const auto pixels = [&](const SubTexture& s) { return pixelsOf(sheet, s); };
        for (const FrameRun& run : a.runs) {
            // Starts at the second image, so each one has a predecessor. Only neighbours are
            // compared: a repeat two steps apart, or the last image matching the first, is not
            // looked for.
            for (int i = run.first + 1; i <= run.last; ++i) {
                const std::string before = run.prefix + std::to_string(i - 1);
                const std::string now = run.prefix + std::to_string(i);
                ASSERT_TRUE(images.count(before) && images.count(now)) << now;
                const SubTexture& s0 = images.at(before);
                const SubTexture& s1 = images.at(now);
                // The sizes are compared first, so pixels are copied out only when they could be
                // equal. The frame offsets take no part: an image whose trimmed pixels are the
                // same counts as a repeat even if it moved on its canvas.
                const bool same = s0.width == s1.width && s0.height == s1.height && pixels(s0) == pixels(s1);
                EXPECT_FALSE(same) << now << " repeats " << before;
            }
        }
    }
}

// The enemy kinds are told apart at a glance on the floor. Kinds of one size (a kind and its armoured
// form, the heavy and the exploder) share a canvas, so their bodies (the torsos, which cover most of an
// enemy seen from above) are compared pixel by pixel: of the pixels either one covers, more than a quarter
// must differ clearly, in colour or in outline. (An exploder whose armour was three thin hoops, which
// looked like the plain one on the floor, came to a fifth.)
TEST_F(BakedAssets, EnemyKindsOfOneSizeLookApart) {
    int w = 0, h = 0;
    const auto images = atlasImages("AtlasEnemies", w, h);
    const auto atf = entry("images\\2xATF\\AtlasEnemies.atf");
    const platform::AtfImage sheet = platform::decodeAtf(atf.data(), atf.size());
    // Image 0 of each torso walk stands for its kind. The first three pairs set a kind against its
    // armoured form, the other four each brute form against each exploder form.
    const std::pair<const char*, const char*> pairs[] = {
        {"ZombieTorsoWalk0", "ZombieArmourTorsoWalk0"},
        {"BruteTorsoWalk0", "BruteArmourTorsoWalk0"},
        {"ExploderTorsoWalk0", "ExploderArmourTorsoWalk0"},
        {"BruteTorsoWalk0", "ExploderTorsoWalk0"},
        {"BruteArmourTorsoWalk0", "ExploderArmourTorsoWalk0"},
        {"BruteTorsoWalk0", "ExploderArmourTorsoWalk0"},
        {"BruteArmourTorsoWalk0", "ExploderTorsoWalk0"}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        ASSERT_TRUE(images.count(a) && images.count(b));
        const SubTexture& sa = images.at(a);
        const SubTexture& sb = images.at(b);
        // With equal frames, the same byte index means the same place in both images, which the
        // pixel loop depends on.
        ASSERT_EQ(sa.frameWidth, sb.frameWidth);
        ASSERT_EQ(sa.frameHeight, sb.frameHeight);
        const std::vector<std::uint8_t> pa = framePixelsOf(sheet, sa);
        const std::vector<std::uint8_t> pb = framePixelsOf(sheet, sb);
        int covered = 0;
        int apart = 0;
        for (std::size_t i = 0; i + 3 < pa.size(); i += 4) {
            // A pixel counts as covered when it is more than half opaque, so faint soft edges do
            // not count.
            const bool inA = pa[i + 3] > 128, inB = pb[i + 3] > 128;
            if (!inA && !inB)
                continue;
            ++covered;
            // Straight-line distance in RGB; the bytes widen to int, so a negative difference is
            // fine. A difference of 50 in every channel gives about 87 and counts as clearly
            // different, while 40 in every channel gives about 69 and does not.
            const double d = std::hypot(pa[i] - pb[i], pa[i + 1] - pb[i + 1], pa[i + 2] - pb[i + 2]);
            // A pixel covered by only one of the two differs in outline, whatever its colour.
            if (inA != inB || d > 80)
                ++apart;
        }
        // Guards the division below: two empty images would otherwise have no share to compare.
        ASSERT_GT(covered, 0);
        EXPECT_GT(double(apart) / covered, 0.25);
    }
}

// The share of an image's opaque pixels in three colour families: the green of a field jacket, the red of a
// headband and blue, told apart by hue (shading keeps a colour's hue; skin and orange stay out of all three).
struct ColourShares {
    // Fractions of the opaque pixels, from 0 to 1. They need not add up to 1, as many pixels
    // belong to none of the three families.
    double green = 0, red = 0, blue = 0;
};
ColourShares colourShares(const std::vector<std::uint8_t>& rgba) {
    int opaque = 0, green = 0, red = 0, blue = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] < 128) {
            continue;
        }
        ++opaque;
        const double r = rgba[i] / 255.0, g = rgba[i + 1] / 255.0, b = rgba[i + 2] / 255.0;
        const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
        // A pure grey has no hue, and the formulas below would divide by 0. It was already counted
        // as opaque, so grey areas lower all three shares.
        if (span <= 0) {
            continue;
        }
        const double saturation = span / hi;
        // Hue in degrees, worked out from the strongest channel. The colour (60, 120, 40) gives 60
        // * (2 - 20 / 80) = 105, which falls in the green range.
        double hue = hi == r   ? 60 * (g - b) / span
                     : hi == g ? 60 * (2 + (b - r) / span)
                               : 60 * (4 + (r - g) / span);
        // Reds that lean towards blue come out negative and are moved up by a full turn: (200, 40,
        // 60) gives -7.5, then 352.5, which the second half of the red range accepts.
        hue = hue < 0 ? hue + 360 : hue;
        // Each condition adds 0 or 1. The hue ranges do not overlap, so a pixel counts for one
        // family at most, and the least saturation and brightness keep out greyish and very dark
        // pixels whose hue says little.
        green += hue >= 60 && hue <= 110 && saturation >= 0.2 && hi >= 0.12;
        red += (hue <= 15 || hue >= 345) && saturation >= 0.45 && hi >= 0.3;
        blue += hue >= 185 && hue <= 250 && saturation >= 0.3 && hi >= 0.12;
    }
    // An image without opaque pixels gets shares of 0 instead of a division by 0.
    if (opaque == 0) {
        return {};
    }
    return {double(green) / opaque, double(red) / opaque, double(blue) / opaque};
}

// One survivor on every screen: the menu's illustration and the gallery portrait show it in a green field
// jacket with a red headband, and its battle sprites seen from above wear the same, not a blue jacket.
TEST_F(BakedAssets, TheSurvivorWearsTheSameColoursInBattleAsOnTheMenu) {
    struct Look {
        std::string atlas, name;
        double green, red, maxBlue;  // least green and red shares, largest blue share
    };
    // A least share of 0 or a largest share of 1 switches that check off, since no share lies
    // outside 0 to 1. The menu pictures may therefore hold any amount of blue, and HeadTop is
    // judged on red and blue only.
    const std::vector<Look> looks = {
        {"AtlasMainMenu", "Player", 0.10, 0.02, 1},  // and blue jeans
        {"AtlasMainMenu", "ButtonPlayer", 0.04, 0.03, 1},
        {"AtlasPlayer", "TorsoPistolAttack0", 0.30, 0, 0.02},
        {"AtlasPlayer", "TorsoRifleAttack0", 0.30, 0, 0.02},
        {"AtlasPlayer", "TorsoShotgunAttack0", 0.30, 0, 0.02},
        {"AtlasPlayer", "HeadTop", 0, 0.15, 0.02},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        int w = 0, h = 0;
        const auto images = atlasImages(look.atlas, w, h);
        ASSERT_TRUE(images.count(look.name));
        const auto atf = entry("images\\2xATF\\" + look.atlas + ".atf");
        // The packed pixels are enough here: trimmed margins are transparent, and transparent
        // pixels are not counted.
        const ColourShares shares =
            colourShares(pixelsOf(platform::decodeAtf(atf.data(), atf.size()), images.at(look.name)));
        EXPECT_GE(shares.green, look.green) << "the jacket's green";
        EXPECT_GE(shares.red, look.red) << "the headband's red";
        EXPECT_LE(shares.blue, look.maxBlue) << "blue";
    }
}

TEST_F(BakedAssets, FontsHoldEveryGlyphOfTheGamesTexts) {
    const std::vector<std::pair<std::string, std::string>> fonts = {{"FontUIBattle", BATTLE_FONT_TEXT},
                                                                    {"FontUpgrades", UPGRADES_FONT_TEXT}};
    for (const auto& [id, text] : fonts) {
        SCOPED_TRACE(id);
        const auto xml = entry("images\\2xATF\\" + id + ".fnt");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
        const pugi::xml_node common = doc.child("font").child("common");
        EXPECT_GT(common.attribute("lineHeight").as_int(), 0);
        const DecodedPng page = decodePngForTest(entry("images\\2xATF\\" + id + ".png"));
        ASSERT_GT(page.width, 0) << "the page is not a PNG";
        // Glyph rectangles are given in pixels of a page of this size, so a page that differs from
        // scaleW and scaleH would put every glyph in the wrong place.
        EXPECT_EQ(page.width, common.attribute("scaleW").as_int());
        EXPECT_EQ(page.height, common.attribute("scaleH").as_int());
        std::set<unsigned> ids;
        for (pugi::xml_node c : doc.child("font").child("chars").children("char")) {
            ids.insert(c.attribute("id").as_uint());
            EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), page.width);
            EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), page.height);
        }
        // Both fonts must hold all 95 printable ASCII characters, the digits-only upgrades font
        // included, and not just those its texts use.
        for (unsigned c = 32; c <= 126; ++c) {
            EXPECT_TRUE(ids.count(c)) << "printable character " << c;
        }
        for (char c : text) {
            // char may be signed, so the cast keeps a code above 127 from turning into a huge
            // unsigned number in the lookup.
            EXPECT_TRUE(ids.count(static_cast<unsigned char>(c))) << "character '" << c << "'";
        }
    }
    // The lambda is called on the spot to read one value from the battle font. Its line height has
    // to be exactly 32, where the loop above only asks for more than 0.
    EXPECT_EQ(
        [&] {
            const auto xml = entry("images\\2xATF\\FontUIBattle.fnt");
            pugi::xml_document doc;
            doc.load_buffer(xml.data(), xml.size());
            return doc.child("font").child("common").attribute("lineHeight").as_int();
        }(),
        32);
}

TEST_F(BakedAssets, EverySoundStartsWithValidMp3Frames) {
    for (const auto& name : manifestEntries(*manifest)) {
        // rfind with position 0 can match only at the start, so this tests for the prefix and
        // skips the images and fonts.
        if (name.rfind("sounds\\", 0) != 0) {
            continue;
        }
        const auto bytes = entry(name);
        // A sync pattern can turn up by chance in other data, but three headers in a row, each
        // found where the one before says, hardly can.
        EXPECT_GE(mp3FramesAtStart(bytes, 3), 3) << name;
    }
}

// How long each sound may last once decoded, in seconds: effects are short one-shots (the rifle's must
// end before the next shot, a reload before the shortest reload ends) and the tracks are long loops.
struct SoundLength {
    std::string id;
    double shortest;
    double longest;
};
// The ids are also the file names without folder and extension, and both limits are inclusive.
const std::vector<SoundLength> SOUND_LENGTHS = {
    {"CollectableCollected", 0.1, 1.0},
    {"CollectableFailed", 0.1, 1.0},
    {"CollectableSpawned", 0.1, 1.0},
    {"Gib", 0.2, 1.2},
    {"ImpactFlesh0", 0.05, 0.4},
    {"ImpactFlesh1", 0.05, 0.4},
    {"Money", 0.15, 1.0},
    {"Nuke", 1.0, 3.0},
    {"PistolShot", 0.1, 0.8},
    {"PlayerDeadSound", 0.5, 2.0},
    {"PlayerHurtSound", 0.1, 0.8},
    {"Reload", 0.3, 0.9},
    {"RifleShot", 0.05, 0.2},
    {"ShotgunShot", 0.2, 1.0},
    {"WaveComplete", 0.8, 3.0},
    {"WeaponCollected", 0.2, 1.0},
    {"Backing", 30.0, 180.0},
    {"Menus", 30.0, 180.0},
};

TEST_F(BakedAssets, EverySoundDecodesWholeToAnAudibleClipOfItsLength) {
    // Keeps the table at the number of sounds the game has, since the loop below checks only the
    // sounds listed here.
    ASSERT_EQ(SOUND_LENGTHS.size(), 18u);
    for (const SoundLength& s : SOUND_LENGTHS) {
        SCOPED_TRACE(s.id);
        // The two music tracks are known by id. Another track has to be added to this condition,
        // or it would be looked for under fx and expected to be mono.
        const std::string folder = s.id == "Backing" || s.id == "Menus" ? "tracks" : "fx";
        const DecodedMp3 clip = decodeMp3ForTest(entry("sounds\\" + folder + "\\" + s.id + ".mp3"));
        // The remaining checks mean nothing without decoded samples, so the test stops here if the
        // clip has no sample rate.
        ASSERT_GT(clip.rate, 0) << "does not decode";
        EXPECT_EQ(clip.rate, 44100);
        EXPECT_EQ(clip.channels, folder == "tracks" ? 2 : 1) << "music is stereo, effects mono";
        EXPECT_GE(clip.seconds(), s.shortest);
        EXPECT_LE(clip.seconds(), s.longest);
        int peak = 0;
        for (short v : clip.left) {
            // The largest swing in either channel. Widening to int comes first so that -32768 has
            // a positive counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        for (short v : clip.right) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        // The floor is 4096, an eighth of full scale or about 18 dB below it. On the loud side, a
        // sample at 32767 or -32768 already counts as clipping.
        EXPECT_GT(peak, 32768 / 8) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clips";
    }
}

// A plain TEST outside the fixture, so the frame walker is checked on made-up bytes even when no
// assets have been built.
TEST(Mp3FrameCheck, RecognisesFramesAndRefusesOtherData) {
    // One MPEG-1 Layer III frame at 128 kbit/s, 44.1 kHz, no padding: 417 bytes.
    std::vector<std::uint8_t> frame(417, 0);
    // FF FB reads as MPEG 1, Layer III. In 0x90 the upper four bits are index 9, which is 128
    // kbit/s, and the rest mean 44100 Hz without padding.
    frame[0] = 0xFF;
    frame[1] = 0xFB;
    frame[2] = 0x90;
    std::vector<std::uint8_t> three;
    for (int i = 0; i < 3; ++i) {
        three.insert(three.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(mp3FramesAtStart(three, 3), 3);
    // One byte short of 1251, the third frame is no longer whole, which leaves two.
    EXPECT_EQ(mp3FramesAtStart(std::vector<std::uint8_t>(three.begin(), three.end() - 1), 3), 2);
    // A tag of size 2: ten header bytes and two bytes of content, so the first frame starts at
    // byte 12.
    std::vector<std::uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 2, 0, 0};
    tagged.insert(tagged.end(), three.begin(), three.end());
    EXPECT_EQ(mp3FramesAtStart(tagged, 3), 3);
    EXPECT_EQ(mp3FramesAtStart({'R', 'I', 'F', 'F', 0, 0, 0, 0}, 3), 0);
    std::vector<std::uint8_t> badBitrate = three;
    // 0xF0 gives bit rate index 15, which is refused in the very first frame, so the two good
    // frames behind it are never reached.
    badBitrate[2] = 0xF0;
    EXPECT_EQ(mp3FramesAtStart(badBitrate, 3), 0);
}
