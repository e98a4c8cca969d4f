// The save repository's store over the local store: what each kind of refusal is called for the player,
// and a game without a user data folder that still runs, with nothing stored.
#include "app/LocalSaveStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string STORE = "com.larkmoorworks.cinderhold";

struct TroubleCase {
    const char* name;
    // Puts the trouble in the store's folder (or the process) and returns what undoes it.
    std::function<std::function<void()>(const fs::path& folder)> make;
    // The operation that meets the trouble; false when it failed.
    std::function<bool(LocalSaveStore& store)> meet;
    SaveTrouble expected;
};

void PrintTo(const TroubleCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalSaveStoreTrouble : public ::testing::TestWithParam<TroubleCase> {};

TEST_P(LocalSaveStoreTrouble, IsKeptAsTheLastTroubleWithALogLine) {
    const TroubleCase& c = GetParam();
    support::TempFolder base;
    const fs::path folder = base.path / STORE;
    fs::create_directories(folder);
    LocalSaveStore store(STORE, base.path.string());
    EXPECT_EQ(store.lastTrouble(), SaveTrouble::None);
    const std::function<void()> undo = c.make(folder);
    testing::internal::CaptureStderr();
    const bool done = c.meet(store);
    const std::string log = testing::internal::GetCapturedStderr();
    undo();
    EXPECT_FALSE(done);
    EXPECT_EQ(store.lastTrouble(), c.expected);
    EXPECT_NE(log.find("Save store : Local store " + STORE), std::string::npos) << log;
}

const auto nothingToUndo = [] {};

INSTANTIATE_TEST_SUITE_P(
    SaveStore, LocalSaveStoreTrouble,
    ::testing::Values(
        TroubleCase{"AFolderInTheRecordsPlace",
                    [](const fs::path& folder) {
                        fs::create_directory(folder / "save");
                        return std::function<void()>(nothingToUndo);
                    },
                    [](LocalSaveStore& store) { return store.write("save", {1}); }, SaveTrouble::NotAFile},
        TroubleCase{"ARecordFarLargerThanAnySave",
                    [](const fs::path& folder) {
                        std::ofstream(folder / "save").put('x');
                        fs::resize_file(folder / "save", platform::LocalStore::MAX_VALUE_BYTES + 1);
                        return std::function<void()>(nothingToUndo);
                    },
                    [](LocalSaveStore& store) { return store.read("save").has_value(); }, SaveTrouble::TooLarge},
        // Writing past the process's file-size limit (with the signal ignored, as the game starts); the
        // limit leaves room for the log that the test captures in a file.
        TroubleCase{"AFileSizeLimit",
                    [](const fs::path&) {
                        platform::LocalStore::ignoreFileSizeSignal();
                        rlimit before{};
                        ::getrlimit(RLIMIT_FSIZE, &before);
                        const rlimit small{4096, before.rlim_max};
                        ::setrlimit(RLIMIT_FSIZE, &small);
                        return std::function<void()>([before] { ::setrlimit(RLIMIT_FSIZE, &before); });
                    },
                    [](LocalSaveStore& store) { return store.write("save", Bytes(8192, 1)); },
                    SaveTrouble::FileSizeLimit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalSaveStoreNoDataFolder, StoresNothingAndSaysWhyInsteadOfStoppingTheGame) {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    testing::internal::CaptureStderr();
    LocalSaveStore store(STORE);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no user data folder"), std::string::npos) << log;
    EXPECT_EQ(store.lastTrouble(), SaveTrouble::NoDataFolder);
    EXPECT_FALSE(store.has("save"));
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_FALSE(store.write("save", {1}));
    EXPECT_FALSE(store.rename("save", "save.damaged"));
    EXPECT_EQ(store.lastTrouble(), SaveTrouble::NoDataFolder);
}

}  // namespace
