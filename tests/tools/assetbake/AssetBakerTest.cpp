/*
 * Bakes small sets of inputs and opens the resulting archive again to check what went into it.
 * smallInputs gives the base that the tests extend with art or sounds, or spoil for the refusal
 * cases. Bake results are read back through ZipTestReader, so an entry is judged as a zip reader
 * finds it. The last test skips baking and hands writeFiles a made-up output, since it is
 * concerned with the files on disk.
 */
#include "pipeline/AssetBaker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "pipeline/BakeCatalog.h"
#include "pipeline/Manifest.h"
#include "pipeline/StandInSound.h"
#include "tools/assetbake/TestImages.h"
#include "tools/assetbake/ZipTestReader.h"

using assetbake::AssetBaker;
using assetbake::BakeCatalog;
using assetbake::BakeInputs;
using assetbake::BakeOutput;

namespace {

// Only the digits, so that the fonts bake fast.
BakeInputs smallInputs() {
    // The list of fonts stays whole and only their characters are cut down, because the baker
    // refuses inputs in which a game font is missing.
    BakeInputs inputs;
    inputs.fonts = assetbake::FontBaker::gameFonts();
    for (auto& f : inputs.fonts) {
        f.codepoints = {'0', '1', 'H'};
    }
    return inputs;
}

}  // namespace

TEST(AssetBaker, WithoutArtTheArchiveIsStillCompleteAndSaysWhatIsMissing) {
    const BakeOutput out = AssetBaker::bake(smallInputs());
    ZipTestReader zip(out.archive);
    EXPECT_EQ(zip.names(), BakeCatalog::allEntries());
    for (const auto& name : BakeCatalog::allEntries()) {
        const auto bytes = zip.read(name);
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_FALSE(bytes->empty()) << name << " is empty, which stops the game's loading";
    }
    // One warning for each of the 10 atlases and 18 sounds that were not given. Giving one of
    // each, as the next test does, leaves 9 + 17.
    EXPECT_EQ(out.warnings.size(), 10u + 18u);
    EXPECT_EQ(out.manifest, assetbake::makeManifestJson());
}

TEST(AssetBaker, GivenArtAndSoundsGoIntoTheirEntries) {
    BakeInputs inputs = smallInputs();
    inputs.atlases.push_back({"AtlasEffects", {flatImage("Red", 24, 24, 255, 0, 0, 255)}});
    const auto mp3 = assetbake::silentMp3(0.5);
    inputs.sounds.push_back({"Gib", mp3});
    const BakeOutput out = AssetBaker::bake(inputs);
    ZipTestReader zip(out.archive);
    EXPECT_EQ(zip.read("sounds\\fx\\Gib.mp3"), mp3);
    const auto xml = zip.read("images\\2xATF\\AtlasEffects.xml");
    ASSERT_TRUE(xml.has_value());
    EXPECT_NE(std::string(xml->begin(), xml->end()).find("name=\"Red\""), std::string::npos);
    EXPECT_EQ(out.warnings.size(), 9u + 17u);
}

TEST(AssetBaker, SameInputsGiveTheSameArchive) {
    BakeInputs inputs = smallInputs();
    inputs.atlases.push_back({"AtlasDecals", {flatImage("Gib0", 16, 16, 100, 0, 0, 200)}});
    EXPECT_EQ(AssetBaker::bake(inputs).archive, AssetBaker::bake(inputs).archive);
}

TEST(AssetBaker, RefusesInputsTheGameCannotUse) {
    struct Case {
        const char* what;
        BakeInputs inputs;
    };
    // Every case starts from inputs that bake and then spoils one thing, so the exception can be
    // put down to that change.
    std::vector<Case> cases;
    cases.push_back({"unknown atlas", smallInputs()});
    cases.back().inputs.atlases.push_back({"AtlasElsewhere", {}});
    cases.push_back({"atlas twice", smallInputs()});
    cases.back().inputs.atlases.push_back({"AtlasDecals", {}});
    cases.back().inputs.atlases.push_back({"AtlasDecals", {}});
    cases.push_back({"unknown sound", smallInputs()});
    cases.back().inputs.sounds.push_back({"Whistle", assetbake::silentMp3()});
    cases.push_back({"sound twice", smallInputs()});
    cases.back().inputs.sounds.push_back({"Gib", assetbake::silentMp3()});
    cases.back().inputs.sounds.push_back({"Gib", assetbake::silentMp3()});
    cases.push_back({"sound not MP3", smallInputs()});
    cases.back().inputs.sounds.push_back({"Nuke", {'R', 'I', 'F', 'F', 0, 0}});
    cases.push_back({"font missing", smallInputs()});
    cases.back().inputs.fonts.pop_back();
    cases.push_back({"unknown font", smallInputs()});
    cases.back().inputs.fonts[0].id = "FontOther";
    for (const Case& c : cases) {
        EXPECT_THROW(AssetBaker::bake(c.inputs), std::invalid_argument) << c.what;
    }
}

TEST(AssetBaker, WritesBothFilesIntoTheFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "assetbake_write_test" / "assets";
    // Clears what an earlier run may have left, so old files cannot satisfy the checks. It also
    // removes both folder levels, so writeFiles has to create them itself.
    std::filesystem::remove_all(dir.parent_path());
    BakeOutput out;
    out.archive = {1, 2, 3};
    out.manifest = "{}\n";
    AssetBaker::writeFiles(out, dir.string());
    EXPECT_EQ(readFileForTest((dir / "Assets.obb").string()), out.archive);
    EXPECT_EQ(readFileForTest((dir / "AssetsMeta.json").string()),
              (std::vector<std::uint8_t>{'{', '}', '\n'}));
    // No temporary file may stay beside the finished archive.
    EXPECT_FALSE(std::filesystem::exists(dir / "Assets.obb.tmp"));
    std::filesystem::remove_all(dir.parent_path());
}
