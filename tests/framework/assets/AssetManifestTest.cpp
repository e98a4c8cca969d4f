/*
 * Tests how a JSON manifest becomes a list of asset descriptions: an image folder is chosen, its
 * path replaces the wild card, and a malformed manifest is refused with a message that points at
 * the faulty part. Building the list also sets the global Asset::scaleFactor to 1 divided by the
 * chosen folder's scale, so the fixture puts it back to 1 after each test. Two parameterised
 * suites run tables of bad manifests and of folder scales.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/assets/data/JsonAssetDataList.h"
#include "framework/assets/loader/assettypes/Asset.h"
#include "platform/json/JsonValue.h"

namespace {

using platform::JsonValue;

// The shipped manifest's two image folders.
constexpr const char* SHIPPED_FOLDERS =
    R"([{"path": "images\\1x", "scaleFactor": 1.0, "scaleDifference": 0.0},
                                            {"path": "images\\2xATF", "scaleFactor": 0.5, "scaleDifference": 3.0}])";

class AssetManifestTest : public ::testing::Test {
protected:
    void TearDown() override { Asset::scaleFactor = 1; }
    // The selector is compared with each folder's scaleDifference and the nearest folder wins. The
    // default of 2 picks the second shipped folder: 3.0 is 1 away, 0.0 is 2 away.
    static std::vector<AssetData> list(const std::string& manifest, double selector = 2) {
        JsonAssetDataList data(JsonValue::parse(manifest), selector);
        return data.createDataList();
    }
    // The argument is pasted in as it stands, so it has to be the text of a JSON list.
    static std::string shipped(const std::string& assets) {
        return std::string(R"({"imageFolderWildCard": "$", "imageFolders": )") + SHIPPED_FOLDERS +
               R"(, "assets": )" + assets + "}";
    }
};

TEST_F(AssetManifestTest, ShippedFoldersChooseTheTwoTimesFolderAndScaleTwo) {
    const auto assets = list(shipped(R"([
        {"id": "AtlasBackground", "type": "TextureAtlasATF",
         "paths": ["$\\AtlasBackground.atf", "$\\AtlasBackground.xml"]},
        {"id": "Gib", "type": "Sound", "path": "sounds\\fx\\Gib.mp3"}])"));
    // The chosen folder has the scale 0.5, and 1 / 0.5 = 2.
    EXPECT_DOUBLE_EQ(Asset::scaleFactor, 2);
    ASSERT_EQ(assets.size(), 2u);
    // Single-path assets come first whatever the manifest order.
    EXPECT_EQ(assets[0].id, "Gib");
    // The manifest sits in a raw string, where the doubled backslash is a JSON escape; after
    // parsing it is a single one, just as in this C++ literal.
    EXPECT_EQ(assets[0].paths, std::vector<std::string>{"sounds\\fx\\Gib.mp3"});
    EXPECT_EQ(assets[1].id, "AtlasBackground");
    EXPECT_EQ(assets[1].type, "TextureAtlasATF");
    // The wild card is replaced in each path of the asset, not just in the first.
    EXPECT_EQ(assets[1].paths, (std::vector<std::string>{"images\\2xATF\\AtlasBackground.atf",
                                                         "images\\2xATF\\AtlasBackground.xml"}));
}

TEST_F(AssetManifestTest, FirstOfEquallyNearFoldersWins) {
    const auto assets = list(R"({"imageFolderWildCard": "$",
        "imageFolders": [{"path": "a", "scaleFactor": 0.25, "scaleDifference": 1.0},
                         {"path": "b", "scaleFactor": 0.5, "scaleDifference": 3.0}],
        "assets": [{"id": "X", "type": "Default", "path": "$\\x.txt"}]})");
    // With the selector 2, the differences 1.0 and 3.0 are both 1 away, so the order in the
    // manifest decides.
    EXPECT_EQ(assets[0].paths[0], "a\\x.txt");
    // Folder a gives 1 / 0.25 = 4; choosing b would give 2.
    EXPECT_DOUBLE_EQ(Asset::scaleFactor, 4);
}

TEST_F(AssetManifestTest, OnlyTheFirstWildCardIsReplaced) {
    const auto assets = list(shipped(R"([{"id": "A", "type": "Default", "path": "$\\$.txt"},
                                         {"id": "B", "type": "Default", "path": "plain.txt"}])"));
    // The first wild card became the folder, and the second stays as part of the file name. The
    // path without one passes through unchanged.
    EXPECT_EQ(assets[0].paths[0], "images\\2xATF\\$.txt");
    EXPECT_EQ(assets[1].paths[0], "plain.txt");
}

TEST_F(AssetManifestTest, EmptyAssetListGivesNoDescriptions) {
    EXPECT_TRUE(list(shipped("[]")).empty());
}

// One refused manifest. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores; the message is a fragment that the error text must contain.
struct BadManifest {
    const char* name;
    const char* manifest;
    const char* message;
};

// Combines the manifest helpers and the clean-up of the base fixture with access to the table
// entry through GetParam.
class BadManifestTest : public AssetManifestTest, public ::testing::WithParamInterface<BadManifest> {};

TEST_P(BadManifestTest, IsRefusedWithAMessageNamingTheKey) {
    try {
        // Only std::runtime_error is caught below, so an exception of an unrelated type fails the
        // test as well.
        list(GetParam().manifest);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// GoogleTest finds this by argument type and prints the name; otherwise it would show the struct
// as raw bytes.
void PrintTo(const BadManifest& c, std::ostream* os) {
    *os << c.name;
}

// The fragments name the offending key and, for folders and assets, mostly the position or id too,
// so a wrong entry can be found in a long manifest. The last case declares a wild card but lists
// no folder that could replace it.
INSTANTIATE_TEST_SUITE_P(
    AssetManifest, BadManifestTest,
    ::testing::Values(
        BadManifest{"UnknownTopKey", R"({"assets": [], "extra": 1})", "\"extra\""},
        BadManifest{"UnknownFolderKey", R"({"imageFolders": [{"path": "a", "scale": 1}]})",
                    "image folder 0 has the key \"scale\""},
        // An empty path makes a several-path asset, which has no "path" key.
        BadManifest{"EmptyPath", R"({"assets": [{"id": "A", "type": "Default", "path": ""}]})",
                    "asset 0 \"A\" has the key \"path\""},
        BadManifest{"SinglePathWithPaths",
                    R"({"assets": [{"id": "A", "type": "Sound", "path": "a", "paths": ["b"]}]})",
                    "has the key \"paths\""},
        BadManifest{"PathsNotAList", R"({"assets": [{"id": "A", "type": "Sound", "paths": 5}]})",
                    "\"paths\" that is not a list"},
        BadManifest{"IdNotText", R"({"assets": [{"id": 3, "type": "Sound", "path": "a"}]})",
                    "\"id\" that is not a text"},
        BadManifest{"AssetsNotAList", R"({"assets": 1})", "key \"assets\" is not a list"},
        BadManifest{"RootNotAnObject", "[]", "root is not an object"},
        BadManifest{"WildCardWithoutFolders",
                    R"({"imageFolderWildCard": "$", "assets": [{"id": "A", "type": "T", "path": "$\\a"}]})",
                    "no image folders"}),
    [](const auto& info) { return std::string(info.param.name); });

// The chosen folder's scale: images are drawn at 1 / scaleFactor, so a scale that makes them vanish,
// endless or not a number stops the loading with a line naming the field.
struct ScaleCase {
    const char* name;
    // Kept as text so that the very same characters go into the JSON and, for accepted cases,
    // through std::stod.
    const char* scaleFactor;  // as written in the manifest
    bool accepted;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderScaleTest : public AssetManifestTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FolderScaleTest, OnlyASaneScaleIsAccepted) {
    const ScaleCase& c = GetParam();
    // The scale under test belongs to the folder that the default selector picks, since 3.0 is
    // nearer to 2 than 0.0, so it is the one that gets checked. No assets are needed for that.
    const std::string manifest = std::string(R"({"imageFolderWildCard": "$", "imageFolders": [
        {"path": "images\\1x", "scaleFactor": 1.0, "scaleDifference": 0.0},
        {"path": "images\\2xATF", "scaleFactor": )") +
                                 c.scaleFactor + R"(, "scaleDifference": 3.0}], "assets": []})";
    if (c.accepted) {
        EXPECT_NO_THROW(list(manifest));
        // For example 0.5 gives 2, and the upper limit 256 gives 0.00390625.
        EXPECT_DOUBLE_EQ(Asset::scaleFactor, 1 / std::stod(c.scaleFactor));
        return;
    }
    try {
        list(manifest);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The fragment stops before the number, so the way the value is printed is left open.
        EXPECT_NE(message.find("image folder \"images\\2xATF\" has a \"scaleFactor\" of "), std::string::npos)
            << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
    // The check has to come before the global scale is written, so a refused manifest changes
    // nothing.
    EXPECT_DOUBLE_EQ(Asset::scaleFactor, 1) << "left as it was";
}

// Accepted scales run from 1/256 = 0.00390625 to 256, both ends included, and 257 is just outside.
// A test for infinity alone would not do: 1 / 1e-310 overflows to infinity, but 1 / 1e-300 is
// still a finite number and must be refused too.
INSTANTIATE_TEST_SUITE_P(
    AssetManifest, FolderScaleTest,
    ::testing::Values(ScaleCase{"Half", "0.5", true}, ScaleCase{"Smallest", "0.00390625", true},
                      ScaleCase{"Largest", "256", true}, ScaleCase{"Subnormal", "1e-310", false},
                      ScaleCase{"Tiny", "1e-300", false}, ScaleCase{"Huge", "1e300", false},
                      ScaleCase{"JustTooLarge", "257", false}, ScaleCase{"Zero", "0", false},
                      ScaleCase{"Negative", "-0.5", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
