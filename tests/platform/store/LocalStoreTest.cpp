/*
 * Runs the store against a real file system: each fixture makes a fresh folder under /tmp, opens
 * the store over it, and the tests compare what the calls return with what stands on disk
 * afterwards. Opening a store does not create its folder, so tests that stage entries by hand make
 * it first and then call the store. What would harm the test program itself is kept apart: the
 * file-size limit is set in a forked child, and the environment variables are put back at the end
 * of the test that changes them.
 */
#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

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
        // mkdtemp writes the chosen name over the six X's, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/cinder-store-XXXXXX";
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty base.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        base = pattern;
    }
    // remove_all removes a symbolic link itself and not what it points at, so the link cases need
    // no cleanup of their own.
    void TearDown() override { fs::remove_all(base); }

    // Lists hidden names too, so a left-over temporary file would show up in the comparison.
    // Directory order is unspecified; the callers compare with lists of one name, and a longer
    // list would have to be sorted first.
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

    // Zero bytes at the start and inside, and 0xFF, show that a value is raw bytes: code that
    // treated it as text would cut it at the first zero. The file size check below also rules out
    // a header or trailer around the 12 bytes.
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
    // An empty value is still a value: the result holds an empty vector, which differs from the
    // nullopt of a missing key.
    EXPECT_EQ(store.read("empty"), std::vector<std::uint8_t>{});
    EXPECT_TRUE(store.remove("save"));
    // Removing a key that is already gone answers false and does not throw.
    EXPECT_FALSE(store.remove("save"));
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_EQ(filesIn(store.folder()), std::vector<std::string>{"empty"});
}

TEST_F(LocalStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // The length argument 3 matters: built from the literal alone, the string would end at the
    // zero byte and be the plain name "a". The 201 letters are harmless in themselves, so only
    // their number can be the reason for the refusal.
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
    // This holds because neither opening the store nor a refused call makes the folder. It must be
    // checked before the next line, whose write is accepted and creates it.
    EXPECT_FALSE(fs::exists(base + "/" + STORE)) << "nothing was written anywhere";
    // A dot inside a name is fine; the refused dotted names above begin with one.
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

// Something other than a regular file in the record's place: it is reported with its path and what it
// is, never opened (a pipe would block the first read for ever), and never replaced or removed.
struct NotAFileCase {
    // Becomes the last part of the test's name, and labels the case when the parameter is printed.
    const char* name;
    // Creates the entry at exactly the given path; the store's folder exists by then.
    std::function<void(const std::string& path)> make;
    // The words the error message must hold just before ", not a regular file".
    const char* kind;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would appear as a dump of its bytes.
void PrintTo(const NotAFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would bring
// in a second ::testing::Test base beside the one of LocalStoreTest.
class LocalStoreNotAFile : public LocalStoreTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(LocalStoreNotAFile, IsReportedAndLeftAsItIs) {
    const NotAFileCase& c = GetParam();
    LocalStore store = LocalStore::getLocal(STORE, base);
    fs::create_directories(store.folder());
    const std::string path = store.folder() + "/save";
    c.make(path);
    // symlink_status looks at the link itself. A call that follows links would report the dangling
    // link as missing and the other one as a regular file.
    const auto type = fs::symlink_status(path).type();

    // This covers the dangling link as well: the key counts as taken although the link leads
    // nowhere.
    EXPECT_TRUE(store.has("save")) << "the key is taken";
    // The four operations run one after another on the same entry, so each must leave it untouched
    // for the next one to meet the same state.
    for (const auto& [operation, run] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"read", [&] { store.read("save"); }},
             {"write",
              [&] {
                  store.write("save", {1, 2, 3});
              }},
             {"remove", [&] { store.remove("save"); }},
             {"rename", [&] { store.rename("save", "save.damaged"); }}}) {
        try {
            run();
            // ADD_FAILURE records the failure and goes on, where FAIL would return and leave the
            // remaining operations untried.
            ADD_FAILURE() << operation << ": no error";
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << operation << ": " << message;
            EXPECT_NE(message.find(std::string(c.kind) + ", not a regular file"), std::string::npos)
                << operation << ": " << message;
            EXPECT_EQ(error.kind(), StoreError::Kind::NotAFile) << operation;
        }
        EXPECT_EQ(fs::symlink_status(path).type(), type) << operation << " left it as it was";
    }
    // Also shows that the refused rename did not create "save.damaged".
    EXPECT_EQ(filesIn(store.folder()), std::vector<std::string>{"save"}) << "no temporary file is left";
}

// The last argument turns each case's name into the test's suffix, as in "/NamedPipe". GoogleTest
// accepts only letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Entries, LocalStoreNotAFile,
    ::testing::Values(
        NotAFileCase{"NamedPipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                     "a named pipe"},
        NotAFileCase{"Folder", [](const std::string& path) { fs::create_directory(path); }, "a folder"},
        NotAFileCase{
            "DanglingLink",
            [](const std::string& path) { fs::create_symlink(fs::path(path).parent_path() / "gone", path); },
            "a symbolic link"},
        NotAFileCase{"LinkToAFile",
                     [](const std::string& path) {
                         // Two levels up from base/STORE/save is base, so the target is
                         // base/elsewhere: outside the store's folder, where it would add a second
                         // name to the listing, yet still removed by TearDown.
                         const fs::path target = fs::path(path).parent_path().parent_path() / "elsewhere";
                         std::ofstream(target) << "x";
                         fs::create_symlink(target, path);
                     },
                     "a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs no exit handlers and flushes no output buffers
    // copied from the test program.
    if (child == 0) {
        ::_exit(0);
    }
    // Waiting is what frees the id: a child that has ended but was not waited for remains as a
    // zombie, and its id still counts as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(LocalStoreTest, OpeningRemovesTheTemporaryFilesOfWritesThatNoLivingProcessOwns) {
    // This first handle only supplies the path. The sweep happens on opening, so the entries must
    // be in place before the store is opened again below.
    const std::string folder = LocalStore::getLocal(STORE, base).folder();
    fs::create_directories(folder);
    const std::string ended = std::to_string(endedProcess());
    // The parent serves as a process other than ours that is alive while the test runs.
    const std::string living = std::to_string(::getppid());
    const std::string ours = std::to_string(::getpid());
    struct Entry {
        std::string name;
        bool removed;
    };
    // The removed names share one shape: a dot, a key, ".tmp", a process id, "-" and a write
    // number, with nothing after it. The key may hold dots itself, as ".save.damaged.tmp<id>-3"
    // shows. The kept names each miss one part of that shape or carry an id that must not be
    // swept.
    const std::vector<Entry> entries = {
        {".save.tmp" + ended + "-0", true},          // its writer was killed
        {".save.tmp" + ended + "-17", true},         // another write of the same process
        {".save.damaged.tmp" + ended + "-3", true},  // a write of another key
        {".save.tmp" + ours + "-9", true},           // our id, but no write of ours is making it
        {".save.tmp" + living + "-0", false},        // its writer may still be writing
        {".save.tmp1-0", false},                     // a process that always runs
        {"save", false},                             // the record itself
        {"save.tmp" + ended + "-0", false},          // not hidden: a key of its own
        {".save.tmp" + ended, false},                // not the pattern: no write number
        {".save.tmp" + ended + "-", false},
        {".save.tmp-0", false},
        {".save.tmpx" + ended + "-0", false},
        {".save.tmp" + ended + "-0.bak", false},
        {".save.tmp0-0", false},         // no process has id 0
        {".tmp" + ended + "-0", false},  // no key
        {".notes", false},
    };
    for (const Entry& e : entries) {
        std::ofstream(folder + "/" + e.name) << "partial";
    }
    fs::create_directory(folder + "/.save.tmp" + ended + "-5");  // matches, but is no file of ours

    LocalStore store = LocalStore::getLocal(STORE, base);
    for (const Entry& e : entries) {
        EXPECT_EQ(fs::exists(folder + "/" + e.name), !e.removed) << e.name;
    }
    EXPECT_TRUE(fs::is_directory(folder + "/.save.tmp" + ended + "-5"));
    // The call returns how many files it removed, so 0 shows that opening had already done the
    // whole sweep.
    EXPECT_EQ(store.removeStaleTemporaryFiles(), 0u) << "nothing is left to remove";
}

TEST_F(LocalStoreTest, FailedWriteIsReportedAndLeavesNoTrace) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    fs::create_directories(store.folder() + "/save/inside");  // rename cannot replace a full folder
    EXPECT_THROW(store.write("save", {1, 2}), StoreError);
    // The temporary file of the failed write is gone too; only the folder made by hand remains.
    EXPECT_EQ(filesIn(store.folder()), std::vector<std::string>{"save"});

    // A store whose folder cannot be made: a file stands where the folder should be.
    std::ofstream(base + "/blocked") << "x";
    // Opening succeeds although the path is taken by a file; the obstacle is met only when the
    // write needs the folder.
    LocalStore blocked = LocalStore::getLocal("blocked", base);
    try {
        blocked.write("save", {1});
        FAIL() << "no error";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("blocked"), std::string::npos) << error.what();
        EXPECT_EQ(error.kind(), StoreError::Kind::System);
        // For the kind System, error() carries the errno value of the call that failed.
        EXPECT_EQ(error.error(), ENOTDIR);
    }
}

// A value larger than any save record is not read (a stray file of gigabytes would be taken whole into
// memory), yet it can be moved to another key as it is.
TEST_F(LocalStoreTest, AValueAboveTheSizeLimitIsRefusedUnreadAndCanStillBeMoved) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    const std::vector<std::uint8_t> largest(LocalStore::MAX_VALUE_BYTES, 7);
    store.write("save", largest);
    EXPECT_EQ(store.read("save"), largest) << "the limit itself is read";

    std::vector<std::uint8_t> over = largest;
    over.push_back(8);
    // The limit binds reading only: a value of MAX_VALUE_BYTES + 1 bytes is written without an
    // error, and the read below refuses it.
    store.write("save", over);
    try {
        store.read("save");
        FAIL() << "no error";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::TooLarge);
        EXPECT_NE(std::string(error.what()).find(store.folder() + "/save"), std::string::npos) << error.what();
    }

    store.rename("save", "save.damaged");
    EXPECT_FALSE(store.has("save"));
    // The size is taken from the file system, since reading the moved value would be refused just
    // as before.
    EXPECT_EQ(fs::file_size(store.folder() + "/save.damaged"), over.size());
}

TEST_F(LocalStoreTest, RenameRefusesATakenKeyAndAMissingOneAndChangesNothing) {
    LocalStore store = LocalStore::getLocal(STORE, base);
    store.write("save", {1});
    store.write("save.damaged", {2});
    // The target key is taken here, and in the next line the source key is missing. Both must
    // throw, and the reads below show that neither value was replaced.
    EXPECT_THROW(store.rename("save", "save.damaged"), StoreError);
    EXPECT_THROW(store.rename("gone", "save.damaged.2"), StoreError);
    EXPECT_EQ(store.read("save"), std::vector<std::uint8_t>{1});
    EXPECT_EQ(store.read("save.damaged"), std::vector<std::uint8_t>{2});
    EXPECT_FALSE(store.has("save.damaged.2"));
}

// Under a file-size limit the system ends a process that writes past it, unless the signal is ignored:
// then the write fails, with the system's "File too large", and the program goes on.
TEST_F(LocalStoreTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    // Resource limits and signal handling belong to the whole process, so they are changed in a
    // child; set here, they would stay for the tests that follow.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Must come before the write: the default action of SIGXFSZ ends the process, and the
        // write would never return its error.
        LocalStore::ignoreFileSizeSignal();
        // With a soft limit of 0, the first byte written to a file is already past it.
        const rlimit none{0, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
        try {
            LocalStore::getLocal(STORE, base).write("save", {1, 2, 3});
        } catch (const StoreError& error) {
            ::_exit(error.error() == EFBIG ? 0 : 2);
        }
        ::_exit(3);
    }
    // Assertion failures in the child would stay in its own memory, so it reports through its exit
    // code, which is read here.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: another error, 3: no error";
    EXPECT_FALSE(LocalStore::getLocal(STORE, base).has("save"));
}

TEST_F(LocalStoreTest, DefaultFolderIsTheUsersDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because the setenv and unsetenv calls below may invalidate what getenv
    // returned. Afterwards the old pointers serve only to tell whether a variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", base.c_str(), 1);
    EXPECT_EQ(LocalStore::defaultBaseFolder(), base + "/.local/share");
    LocalStore store = LocalStore::getLocal(STORE);
    // Nothing below base exists yet, so this write must create .local, share and the store's
    // folder in one go.
    store.write("save", {9});
    EXPECT_TRUE(fs::exists(base + "/.local/share/" + STORE + "/save"));

    ::setenv("XDG_DATA_HOME", (base + "/xdg").c_str(), 1);
    // XDG_DATA_HOME wins over HOME and is used as it is, without "/.local/share" added.
    EXPECT_EQ(LocalStore::getLocal(STORE).folder(), base + "/xdg/" + STORE);

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    try {
        LocalStore::getLocal(STORE);
        // FAIL would return here and skip the restoring below, leaving later tests without HOME.
        ADD_FAILURE() << "no error";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::NoDataFolder);
    }

    // A variable that was unset is unset again, not set to an empty string.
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
