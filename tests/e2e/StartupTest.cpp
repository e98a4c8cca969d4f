/*
 * Starts the game in an App whose clock the tests advance by hand, then checks the path from
 * window through loading to the menu and on to the gallery or the battle. Checks after a step wait
 * on a condition or advance time first, because the engine, the assets and the scenes arrive at
 * later frames. The store's "save" record links one start to the next: the first writes it, a
 * later one reads it. The parameterised tests at the end build a damaged assets folder, start the
 * game on it and compare the log and the on-screen text with the expected failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Constants.h"
#include "E2e.h"
#include "app/BodyPool.h"
#include "app/Loading.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/ScreenTaps.h"
#include "framework/utility/ObjectPool.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/CharacterScene.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/store/LocalStore.h"

namespace {

using e2e::App;
using Bytes = std::vector<std::uint8_t>;

// The record a first run must leave on disk, byte for byte. The list gives the first 25 bytes,
// with values other than zero at offsets 7, 8, 20 and 24, and the resize pads it with zeros to 49.
// A change to the saved layout or to a default value has to be repeated here.
Bytes defaultRecord() {
    Bytes b = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 8};
    b.resize(49, 0);
    return b;
}

// Gives a readable placeholder in place of a crash, so a failed comparison tells a missing node
// from a node that has no Text component.
std::string textOf(const platform::SceneNode* node) {
    if (!node)
        return "<no node>";
    const auto* text = node->getComponent<platform::Text>();
    return text ? text->text() : "<no text>";
}

class StartupTest : public e2e::FreshHomeTest {
protected:
    // Path of the file behind the store's "save" key, built from the store's own folder, so a test
    // can stat the file that read and write go through.
    std::filesystem::path saveFile() const {
        return platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).folder() + "/save";
    }
};

TEST_F(StartupTest, FirstRunShowsTheMenuTwoSecondsAfterLoadingAndWritesTheDefaultRecord) {
    App app;
    // The engine starts 500 ms after the window.
    app.runtime().advanceFrame(480);
    // 480 ms stays just short of the 500 ms start, so an engine that starts too early fails here,
    // and the short wait below catches one that starts too late.
    EXPECT_FALSE(app.runtime().engine().isInitialised());
    ASSERT_TRUE(app.until([&] { return app.runtime().engine().isInitialised(); }, 100));
    ASSERT_NE(G::pool(), nullptr);

    // If the wait runs out, the assertion prints the asset loader's own failure text, which is the
    // quickest way to see why loading never finished.
    ASSERT_TRUE(app.until([&] { return app.application().isLoadingFinished(); })) << G::assets()->failure();
    const int loadedAt = app.runtime().getTimer();
    EXPECT_EQ(app.application().loading(), nullptr);
    EXPECT_TRUE(app.runtime().stage().overlays().empty());
    // An exact count, so a change in the number of listed assets has to be matched here.
    EXPECT_EQ(G::assets()->list().size(), 30u);

    // Two seconds without a scene (timers count in whole frames).
    app.runtime().advanceTime(2000 - 2 * App::FRAME_MS);
    // Two frames before the two seconds are up there must still be no scene. Together with the
    // bounds below this pins the delay from both sides: 2000 ms, give or take one frame.
    EXPECT_EQ(app.scene(), nullptr);
    ASSERT_TRUE(app.until([&] { return app.scene() != nullptr; }, 1000));
    const int shownAt = app.runtime().getTimer();
    EXPECT_GE(shownAt - loadedAt, 2000 - App::FRAME_MS);
    EXPECT_LE(shownAt - loadedAt, 2000 + App::FRAME_MS);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(app.scene()), nullptr);
    // A frame runs between the scene becoming current and the look-up of its nodes.
    app.frames(1);
    EXPECT_EQ(textOf(app.find("HighScore")), "HIGH SCORE 0");

    const auto stored = platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read("save");
    // Has to stop the test when the record is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, defaultRecord());
    EXPECT_TRUE(G::sound()->group("tracks").isPlaying("Menus"));
}

// While the assets load: the pools already hold their primed objects, and the label is scaled by the
// smaller of the two ratios to 480 by 320 on both axes, its top at half the height, centred unscaled.
TEST_F(StartupTest, WhileLoadingThePoolsArePrimedAndTheLabelIsScaledEvenly) {
    // The two sizes make a different axis decide the scale. 1280 by 720 gives ratios 2.667 and
    // 2.25, so the height wins with 2.25; 1024 by 768 gives 2.133 and 2.4, so the width wins with
    // 2.133.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        App app(width, height);
        ASSERT_TRUE(app.until([&] { return app.runtime().engine().isInitialised(); }, 1000));
        // The loading object exists just while loading runs and is null afterwards, so the label
        // checks below depend on this.
        ASSERT_FALSE(app.application().isLoadingFinished());
        EXPECT_EQ(BodyPool::size(), 150u);
        ASSERT_NE(G::pool(), nullptr);
        // Captured around print() alone, so the text searched holds the pool's listing without the
        // start-up log.
        testing::internal::CaptureStderr();
        G::pool()->print();
        const std::string sizes = testing::internal::GetCapturedStderr();
        EXPECT_NE(sizes.find("Entity total size 30"), std::string::npos) << sizes;

        ASSERT_NE(app.application().loading(), nullptr);
        const platform::TextOverlay* label = app.application().loading()->label();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(app.runtime().stage().hasOverlay(label));
        EXPECT_EQ(label->text(), "LOADING! :]");
        const float s = std::min(width / 480.0f, height / 320.0f);
        EXPECT_FLOAT_EQ(label->scaleX, s) << width << "x" << height;
        EXPECT_FLOAT_EQ(label->scaleY, s);
        EXPECT_FLOAT_EQ(label->y, height / 2.0f);
        EXPECT_FLOAT_EQ(label->x, width / 2.0f - label->textWidth() / 2.0f);
    }
}

TEST_F(StartupTest, SecondRunReadsTheRecordAndWritesNothing) {
    {
        // The inner block ends the first game before the save file is examined and the second game
        // starts.
        App first;
        ASSERT_TRUE(first.until([&] { return first.scene() != nullptr; }, 6000));
    }
    struct stat before {};
    // Proves that the first run left a save file. The values read here are replaced by the second
    // stat below.
    ASSERT_EQ(stat(saveFile().c_str(), &before), 0);

    // A record with a high score of 345.
    Bytes record = defaultRecord();
    // The score is stored high byte first, ending at offset 16: 0x01 at 15 and 0x59 at 16 make 256
    // + 89 = 345.
    record[16] = 0x59;
    record[15] = 0x01;
    platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).write("save", record);
    // Taken again after the test's own write, which changes the file. Compared with the earlier
    // values, the final check would blame the game for that write.
    ASSERT_EQ(stat(saveFile().c_str(), &before), 0);

    // Capturing starts before the App is built, so messages logged during construction are
    // included.
    testing::internal::CaptureStderr();
    App second;
    const bool shown = second.until([&] { return second.scene() != nullptr; }, 6000);
    second.frames(1);
    // The capture is closed before the ASSERT that follows, since a failing ASSERT returns from
    // the test and would leave stderr captured for the tests after it.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_EQ(textOf(second.find("HighScore")), "HIGH SCORE 345");
    EXPECT_EQ(log.find("No save found"), std::string::npos);
    EXPECT_NE(log.find("Save data loaded from disk!"), std::string::npos);
    struct stat after {};
    ASSERT_EQ(stat(saveFile().c_str(), &after), 0);
    // The inode shows a file replaced by a new one, and the modification time, down to
    // nanoseconds, shows one rewritten in place. Comparing the content alone would miss a rewrite
    // with the same bytes.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // Compares an optional with a plain record, so a missing save counts as unequal and fails
    // without being dereferenced.
    EXPECT_EQ(platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read("save"), record);
}

TEST_F(StartupTest, CharactersOpensTheGalleryAndDoneReturnsToTheMenu) {
    App app;
    ASSERT_TRUE(app.until([&] { return app.scene() != nullptr; }, 6000));
    app.runtime().advanceTime(1500);  // the buttons have scaled in

    platform::SceneNode* characters = app.find("ButtonCharacters");
    ASSERT_NE(characters, nullptr);
    app.tapNode(*characters);
    // The cast gives null both for no scene and for a scene of another class, so one check covers
    // both.
    auto* gallery = dynamic_cast<CharacterScene*>(app.scene());
    ASSERT_NE(gallery, nullptr);
    app.runtime().advanceTime(ScreenTaps::OPENING_HOLD_MS);  // the gallery takes taps
    EXPECT_EQ(app.find("HighScore"), nullptr);               // the menu is gone

    platform::SceneNode* container = app.find("Portraits");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->numChildren(), 5u);
    // The first portrait is selected on entering.
    EXPECT_FLOAT_EQ(container->childAt(0)->scaleX, 1.1f);
    EXPECT_EQ(textOf(app.find("Description")), CharacterScene::DESCRIPTIONS[0]);

    // A real tap on a portrait selects it (every selection rule: tests/game/scenes/CharacterSceneTest).
    app.tapNode(*container->childAt(3));
    EXPECT_FLOAT_EQ(container->childAt(3)->scaleX, 1.1f);
    // Selecting portrait 3 must also shrink the one selected before, from 1.1 to 0.75. Checking
    // the new portrait alone would let two stay enlarged.
    EXPECT_FLOAT_EQ(container->childAt(0)->scaleX, 0.75f);
    EXPECT_EQ(textOf(app.find("Description")), CharacterScene::DESCRIPTIONS[3]);

    platform::SceneNode* done = app.find("ButtonDone");
    ASSERT_NE(done, nullptr);
    app.tapNode(*done);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(app.scene()), nullptr);
    app.frames(1);
    EXPECT_EQ(app.find("Portraits"), nullptr);
    EXPECT_EQ(textOf(app.find("HighScore")), "HIGH SCORE 0");
}

TEST_F(StartupTest, PlayTakesOneTapAndOpensTheBattle) {
    App app;
    ASSERT_TRUE(app.until([&] { return app.scene() != nullptr; }, 6000));
    app.runtime().advanceTime(1500);
    platform::SceneNode* play = app.find("ButtonPlay");
    ASSERT_NE(play, nullptr);
    // The position is copied out while the menu still exists. The tap leaves the menu and the
    // button goes with it, so the node pointer must not be used after that.
    const float x = play->worldX();
    const float y = play->worldY();
    app.tapWorld(x, y);
    BaseScene* battle = app.scene();
    EXPECT_NE(dynamic_cast<BattleScene*>(battle), nullptr);
    app.frames(2);
    EXPECT_EQ(app.find("ButtonPlay"), nullptr);
    // The same scene object must still be current two frames later, which shows that the one tap
    // did not open a second battle.
    EXPECT_EQ(app.scene(), battle);
}

// Broken inputs beside the program: loading stops, one line in the log says why, and the loading label
// says in its place that loading failed, naming the file, with the advice to reinstall the game.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits and underscores.
    const char* name;
    // False leaves the archive's place empty, either as the fault itself or to make room for what
    // make puts there.
    bool copyArchive;
    const char* manifest;  // nullptr: no manifest file
    // A part of the log line, matched as plain text. It must occur exactly once in the log, so it
    // should not be so short that another line could contain it.
    const char* expected;  // in the log
    const char* file;      // named on the screen
    // Makes something else in a file's place, in the assets folder.
    std::function<void(const std::filesystem::path& assets)> make = nullptr;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the start-up fixture with the case parameter, so the broken starts get the same set-up as
// the tests above.
class BrokenAssetsTest : public StartupTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAssetsTest, LoadingStopsAndTheLabelSaysSo) {
    const BrokenCase c = GetParam();
    support::TempFolder data;
    const std::filesystem::path assets = data.path / "assets";
    std::filesystem::create_directories(assets);
    if (c.copyArchive) {
        std::filesystem::copy_file(std::filesystem::path(e2e::bakedDataFolder()) / "assets/Assets.obb",
                                   assets / "Assets.obb");
    }
    if (c.manifest) {
        std::ofstream(assets / "AssetsMeta.json") << c.manifest;
    }
    // Runs last, on a place the case has left free by copying no archive or giving no manifest.
    // mkfifo fails on a path that already exists.
    if (c.make) {
        c.make(assets);
    }
    testing::internal::CaptureStderr();
    {
        App app(960, 640, data.path.string());
        // Far more than the 500 ms the engine needs to start, so loading has had time to begin and
        // stop.
        app.runtime().advanceTime(4000);
        EXPECT_FALSE(app.application().isLoadingFinished());
        EXPECT_EQ(app.scene(), nullptr);
        const Loading* loading = app.application().loading();
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(app.loadingFailed());
        EXPECT_EQ(loading->label()->text(), Loading::failureText(c.file));
        // The line above compares with the game's own failureText, which would still agree if that
        // function dropped the file's name. This one checks for the name itself.
        EXPECT_NE(loading->label()->text().find(c.file), std::string::npos);
        ASSERT_NE(loading->advice(), nullptr);
        EXPECT_EQ(loading->advice()->text(), "Please reinstall the game.");
        for (const platform::TextOverlay* line : {loading->label(), loading->advice()}) {
            EXPECT_TRUE(app.runtime().stage().hasOverlay(line));
            // Inside the window, whatever the length of the file's name.
            EXPECT_GE(line->x, 0);
            EXPECT_LE(line->x + static_cast<float>(line->textWidth()) * line->scaleX, 960);
        }
        EXPECT_LT(loading->label()->y, loading->advice()->y);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.expected), std::string::npos) << log;
    // The first and last occurrence being the same place means the reason was logged once. A
    // missing text would also make both equal, as npos, which is why the line before must check
    // for presence.
    EXPECT_EQ(log.find(c.expected), log.rfind(c.expected)) << "logged twice: " << log;
}

const char* const ARCHIVE = "assets/Assets.obb";
const char* const MANIFEST = "assets/AssetsMeta.json";

void namedPipe(const std::filesystem::path& path) {
    // A failing ASSERT returns from this helper alone. The calling test is marked as failed but
    // goes on.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

// A file of that many bytes that takes no room on the disk.
void sparseFile(const std::filesystem::path& path, std::uintmax_t size) {
    std::ofstream(path).close();
    // Lengthens the empty file without writing any data. 129u << 20 is 135,266,304 bytes, just
    // over the archive's limit of 134,217,728, and 2u << 20 is 2,097,152, twice the manifest's
    // limit of 1,048,576.
    std::filesystem::resize_file(path, size);
}

// 15,991 lists, each inside the one before: a manifest of 32 KB.
const std::string DEEP_MANIFEST = std::string(15991, '[') + std::string(15991, ']');

// Cases hold bare pointers to their texts. The nested manifest's characters belong to a
// namespace-level string defined above, which lives until the program ends.
INSTANTIATE_TEST_SUITE_P(
    Startup, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"NoArchive", false, "{}", "the archive assets/Assets.obb cannot be read", ARCHIVE},
        BrokenCase{"NoManifest", true, nullptr, "the manifest assets/AssetsMeta.json cannot be read", MANIFEST},
        BrokenCase{"InvalidJson", true, "{\"assets\": [", "assets/AssetsMeta.json is not valid JSON", MANIFEST},
        BrokenCase{"ManifestNestedThousandsDeep", true, DEEP_MANIFEST.c_str(),
                   "assets/AssetsMeta.json is not valid JSON: JSON nested deeper than 64 levels", MANIFEST},
        BrokenCase{"UnknownKey", true, "{\"assets\": [], \"colour\": 1}", "has the key \"colour\"", MANIFEST},
        BrokenCase{"MissingEntry", true,
                   "{\"imageFolderWildCard\": \"$\", \"imageFolders\": [], \"assets\": "
                   "[{\"id\": \"Nope\", \"path\": \"sounds\\\\fx\\\\Nope.mp3\", \"type\": \"Sound\"}]}",
                   "entry sounds\\fx\\Nope.mp3: the archive has no such entry", ARCHIVE},
        BrokenCase{
            "UnboundType", true,
            "{\"assets\": [{\"id\": \"Gib\", \"path\": \"sounds\\\\fx\\\\Gib.mp3\", \"type\": \"Video\"}]}",
            "no asset kind is bound to its type \"Video\"", ARCHIVE},
        // A sound entry given as an image: the runtime's decoder cannot read it.
        BrokenCase{
            "UndecodableImage", true,
            "{\"assets\": [{\"id\": \"Pic\", \"path\": \"sounds\\\\fx\\\\Gib.mp3\", \"type\": \"Texture\"}]}",
            "the image sounds\\fx\\Gib.mp3 of asset \"Pic\" cannot be decoded: Image is not a PNG image", ARCHIVE},
        // An atlas description given as a font's: refused once its image is decoded, a frame later.
        BrokenCase{"RefusedFontXml", true,
                   "{\"assets\": [{\"id\": \"Font\", \"type\": \"TextureFont\", \"paths\": "
                   "[\"images\\\\2xATF\\\\AtlasMainMenu.xml\", \"images\\\\2xATF\\\\FontUIBattle.png\"]}]}",
                   "Asset loading stopped at asset \"Font\"", ARCHIVE},
        // Something other than a file in a file's place: refused at once, not waited for.
        BrokenCase{"ArchiveIsANamedPipe", false, "{}", "assets/Assets.obb is not a regular file", ARCHIVE,
                   [](const std::filesystem::path& assets) { namedPipe(assets / "Assets.obb"); }},
        BrokenCase{"ManifestIsANamedPipe", true, nullptr, "assets/AssetsMeta.json is not a regular file", MANIFEST,
                   [](const std::filesystem::path& assets) { namedPipe(assets / "AssetsMeta.json"); }},
        BrokenCase{"ManifestIsAFolder", true, nullptr, "assets/AssetsMeta.json is not a regular file", MANIFEST,
                   [](const std::filesystem::path& assets) {
                       // A folder satisfies a check that something exists at the path, so this
                       // case needs the loader to look at the kind of file.
                       std::filesystem::create_directory(assets / "AssetsMeta.json");
                   }},
        // Files far larger than the game's own are refused before they are read.
        BrokenCase{"ArchiveFarLargerThanOurs", false, "{}", "larger than the 134217728 bytes it may have", ARCHIVE,
                   [](const std::filesystem::path& assets) { sparseFile(assets / "Assets.obb", 129u << 20); }},
        BrokenCase{"ManifestFarLargerThanOurs", true, nullptr, "larger than the 1048576 bytes it may have",
                   MANIFEST,
                   [](const std::filesystem::path& assets) { sparseFile(assets / "AssetsMeta.json", 2u << 20); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
