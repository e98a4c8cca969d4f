// The real game started on damaged or hostile files: a save record that cannot be used, something
// other than a file where the record belongs, leftovers of cut-short writes, a manifest with an absurd
// image scale. The main menu tells the player of save trouble in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "E2e.h"
#include "Constants.h"
#include "game/persistance/ByteArray.h"
#include "game/persistance/SaveData.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SaveNotice.h"
#include "platform/scene/Text.h"
#include "platform/store/LocalStore.h"

namespace {

namespace fs = std::filesystem;
using e2e::App;
using Bytes = std::vector<std::uint8_t>;

// The record a new player starts from, as the game writes it.
Bytes defaultRecord() {
    SaveData data;
    data.profiles.push_back(ProfileData::createDefault());
    ByteArray bytes;
    data.write(bytes);
    return bytes.bytes();
}

// A real record with a high score of 345, then zeros up to one byte more than the store reads.
Bytes farLargerThanAnyRecord() {
    Bytes b = defaultRecord();
    b[15] = 0x01;
    b[16] = 0x59;
    b.resize(platform::LocalStore::MAX_VALUE_BYTES + 1, 0);
    return b;
}

std::string textOf(const platform::SceneNode* node) {
    const auto* text = node ? node->getComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<no text>";
}

// The file's bytes as they lie on disk.
Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DamagedFilesTest : public ::testing::Test {
protected:
    void SetUp() override { support::useDataHome(home.path); }
    static std::string storeFolder() {
        return platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).folder();
    }
    // Starts the game and says whether it came up on its main menu; the log is kept.
    bool startsOnTheMainMenu() {
        testing::internal::CaptureStderr();
        bool shown = false;
        {
            App app;
            shown = app.until([&] { return app.scene() != nullptr; }, 6000);
            app.frames(1);
            shown = shown && dynamic_cast<MainMenuScene*>(app.scene()) != nullptr;
            highScore = textOf(app.find("HighScore"));
            notice = textOf(app.find(SaveNotice::NODE));
        }
        log = testing::internal::GetCapturedStderr();
        return shown;
    }

    support::TempFolder home;
    std::string log;
    std::string highScore;
    std::string notice;
};

// Records that cannot be used: the game keeps each one aside and starts from the default record.
struct RecordCase {
    const char* name;
    Bytes record;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedRecordStartTest : public DamagedFilesTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(DamagedRecordStartTest, ComesUpOnTheMainMenuWithTheRecordKeptAside) {
    const Bytes& record = GetParam().record;
    const std::string folder = storeFolder();
    fs::create_directories(folder);
    std::ofstream(folder + "/save", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));

    ASSERT_TRUE(startsOnTheMainMenu()) << log;
    EXPECT_EQ(highScore, "HIGH SCORE 0");
    EXPECT_EQ(log.find("Cinderhold stopped"), std::string::npos) << log;
    EXPECT_NE(log.find("kept it under the key \"save.damaged\""), std::string::npos) << log;
    EXPECT_EQ(log.find("No save found"), std::string::npos) << log;
    EXPECT_EQ(notice, "A DAMAGED SAVE WAS SET ASIDE");
    EXPECT_EQ(fileBytes(folder + "/save.damaged"), record);
    EXPECT_EQ(platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read("save"), defaultRecord());
}

INSTANTIATE_TEST_SUITE_P(
    Startup, DamagedRecordStartTest,
    ::testing::Values(
        // One profile whose unlock grid states 2147483647 rows of 0 flags, and then 0 rows of 2147483647.
        RecordCase{"MaxRowsNoColumns",
                   {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        RecordCase{"NoRowsMaxColumns",
                   {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}},
        RecordCase{"Truncated", {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
        // Not even read: the store reads no value of that size.
        RecordCase{"FarLargerThanAnyRecord", farLargerThanAnyRecord()}),
    [](const auto& info) { return std::string(info.param.name); });

// Something other than a file where the record belongs: reported with its path, left as it is, and
// the game plays with the default record in memory.
struct EntryCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* kind;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class NotAFileStartTest : public DamagedFilesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NotAFileStartTest, ComesUpOnTheMainMenuAndLeavesTheEntryAlone) {
    const std::string folder = storeFolder();
    fs::create_directories(folder);
    const std::string path = folder + "/save";
    GetParam().make(path);
    const auto type = fs::symlink_status(path).type();

    ASSERT_TRUE(startsOnTheMainMenu()) << log;
    EXPECT_EQ(highScore, "HIGH SCORE 0");
    EXPECT_NE(log.find(path + " is " + GetParam().kind + ", not a regular file"), std::string::npos) << log;
    EXPECT_NE(log.find("playing with default save data"), std::string::npos) << log;
    EXPECT_EQ(notice, "PROGRESS CANNOT BE SAVED: ITS PLACE IS TAKEN");
    EXPECT_EQ(fs::symlink_status(path).type(), type);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/save.damaged")));
}

INSTANTIATE_TEST_SUITE_P(
    Startup, NotAFileStartTest,
    ::testing::Values(
        EntryCase{"NamedPipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                  "a named pipe"},
        EntryCase{"Folder", [](const std::string& path) { fs::create_directory(path); }, "a folder"},
        EntryCase{
            "DanglingLink",
            [](const std::string& path) { fs::create_symlink(fs::path(path).parent_path() / "gone", path); },
            "a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedFilesTest, StartingRemovesTheLeftoversOfKilledWritesAndKeepsALivingOne) {
    // No process can have an id above the system's largest (at most 2^22), so that writer is gone.
    const long killed = 2147483647;
    const std::string folder = storeFolder();
    fs::create_directories(folder);
    const std::string stale = folder + "/.save.tmp" + std::to_string(killed) + "-0";
    const std::string living = folder + "/.save.tmp" + std::to_string(::getppid()) + "-0";
    std::ofstream(stale) << "half a record";
    std::ofstream(living) << "half a record";

    ASSERT_TRUE(startsOnTheMainMenu()) << log;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(living));
    EXPECT_EQ(platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read("save"), defaultRecord());
}

TEST_F(DamagedFilesTest, ManifestImageScaleThatIsNotSaneStopsTheLoadingNamingTheField) {
    support::TempFolder data;
    fs::create_directories(data.path / "assets");
    fs::copy_file(fs::path(e2e::bakedDataFolder()) / "assets/Assets.obb", data.path / "assets/Assets.obb");
    std::ifstream shipped(fs::path(e2e::bakedDataFolder()) / "assets/AssetsMeta.json");
    std::string manifest((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const std::string half = "\"scaleFactor\": 0.5";
    const auto at = manifest.find(half);
    ASSERT_NE(at, std::string::npos) << manifest;
    manifest.replace(at, half.size(), "\"scaleFactor\": 1e-310");
    std::ofstream(data.path / "assets/AssetsMeta.json") << manifest;

    testing::internal::CaptureStderr();
    {
        App app(960, 640, data.path.string());
        app.runtime().advanceTime(4000);
        EXPECT_FALSE(app.application().isLoadingFinished());
        EXPECT_EQ(app.scene(), nullptr);
    }
    log = testing::internal::GetCapturedStderr();
    const std::string line =
        "Asset loading stopped: the manifest assets/AssetsMeta.json is wrong: Asset manifest: "
        "image folder \"images\\2xATF\" has a \"scaleFactor\" of 1e-310";
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

}  // namespace
