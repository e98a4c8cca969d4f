#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using platform::LocalStore;
using platform::StoreError;

namespace fs = std::filesystem;

namespace {

const std::string STORE = "com.larkmoorworks.cinderhold";

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cinder-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        base = pattern;
    }
    void TearDown() override { fs::remove_all(base); }

    std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string base;
};

TEST_F(LocalStoreTest, KeyIsOneFileHoldingExactlyItsBytes) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    EXPECT_EQ(store.folder(), base + "/" + STORE);
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_FALSE(store.has("save"));

    const std::vector<std::uint8_t> record{0, 0, 0, 0, 0, 0, 0, 1, 1, 0xFF, 0, 0x7F};
    store.write("save", record);
    store.flush();
    EXPECT_TRUE(store.has("save"));
    EXPECT_EQ(store.read("save"), record);
    EXPECT_EQ(filesIn(store.folder()), std::vector<std::string>{"save"}) << "no temporary file is left";
    EXPECT_EQ(fs::file_size(store.folder() + "/save"), record.size());

    // A second handle on the same store sees the same value (a later run of the program).
    EXPECT_EQ(LocalStore::getLocal(STORE, base).read("save"), record);
}

TEST_F(LocalStoreTest, ReplaceRemoveAndEmptyValues) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    store.write("save", std::vector<std::uint8_t>(1000, 7));
    store.write("save", {1, 2, 3});  // shorter: nothing of the old value remains
    EXPECT_EQ(store.read("save"), (std::vector<std::uint8_t>{1, 2, 3}));
    store.write("empty", {});
    EXPECT_EQ(store.read("empty"), std::vector<std::uint8_t>{});
    EXPECT_TRUE(store.remove("save"));
    EXPECT_FALSE(store.remove("save"));
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_EQ(filesIn(store.folder()), std::vector<std::string>{"empty"});
}

TEST_F(LocalStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
    const std::vector<std::string> refused{"",
                                           ".",
                                           "..",
                                           "../save",
                                           "a/b",
                                           "/etc",
                                           "a\\b",
                                           ".hidden",
                                           std::string("a\0b", 3),
                                           std::string(201, 'k')};
    LocalStore store = LocalStore::getLocal(STORE, base);
    for (const std::string& name : refused) {
        EXPECT_THROW(LocalStore::getLocal(name, base), std::invalid_argument) << name;
        EXPECT_THROW(store.write(name, {1}), std::invalid_argument) << name;
        EXPECT_THROW(store.read(name), std::invalid_argument) << name;
        EXPECT_THROW(store.remove(name), std::invalid_argument) << name;
    }
    EXPECT_FALSE(fs::exists(base + "/" + STORE)) << "nothing was written anywhere";
    EXPECT_NO_THROW(store.write("save.v2", {1}));
}

TEST_F(LocalStoreTest, UnreadableValueIsReportedWithItsKey) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    fs::create_directories(store.folder() + "/save");  // something that is not a file holds the key
    try {
        store.read("save");
        FAIL() << "no error";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("key save"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(STORE), std::string::npos) << error.what();
    }
}

TEST_F(LocalStoreTest, FailedWriteIsReportedAndLeavesNoTrace) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    fs::create_directories(store.folder() + "/save/inside");  // rename cannot replace a full folder
    EXPECT_THROW(store.write("save", {1, 2}), StoreError);
    EXPECT_EQ(filesIn(store.folder()), std::vector<std::string>{"save"});

    // A store whose folder cannot be made: a file stands where the folder should be.
    std::ofstream(base + "/blocked") << "x";
    LocalStore blocked = LocalStore::getLocal("blocked", base);
    try {
        blocked.write("save", {1});
        FAIL() << "no error";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("blocked"), std::string::npos) << error.what();
    }
}

TEST_F(LocalStoreTest, DefaultFolderIsTheUsersDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", base.c_str(), 1);
    EXPECT_EQ(LocalStore::defaultBaseFolder(), base + "/.local/share");
    LocalStore store = LocalStore::getLocal(STORE);
    store.write("save", {9});
    EXPECT_TRUE(fs::exists(base + "/.local/share/" + STORE + "/save"));

    ::setenv("XDG_DATA_HOME", (base + "/xdg").c_str(), 1);
    EXPECT_EQ(LocalStore::getLocal(STORE).folder(), base + "/xdg/" + STORE);

    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    if (oldHome) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace
