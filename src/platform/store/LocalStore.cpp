/*
 * Keeps each value as one file named after its key, in a folder named after the store, and
 * replaces it so that a reader finds either the old bytes or the new ones whole. Opening a store
 * settles the base folder and clears leftovers of interrupted writes; after that every key is
 * checked before it becomes part of a path. A write fills a temporary file, syncs and closes it,
 * renames it over the key and then syncs the folder. A mutex-guarded set of paths, shared by all
 * stores of the process, tells its running writes from leftovers.
 */
#include "platform/store/LocalStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace platform {

namespace {

// Leaves room for what a temporary name adds: dot, mark, process id, dash and counter make at most
// 1 + 200 + 4 + 10 + 1 + 10 = 226 bytes, under the usual limit of 255 for a file name.
constexpr std::size_t MAX_NAME_LENGTH = 200;

const char* const TEMPORARY_MARK = ".tmp";

std::string reason(int error) {
    return std::strerror(error);
}

// What stands in a key's place when it is not a regular file.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "something other than a file";
}

// The mode has to come from lstat, or from fstat on an opened file; stat would report what a link
// points to instead of the link.
[[noreturn]] void notAFile(const std::string& what, const std::string& path, mode_t mode) {
    throw StoreError(what + ": " + path + " is " + kindOf(mode) + ", not a regular file; it is left as it is.",
                     StoreError::Kind::NotAFile);
}

// The system refused: the message, then the system's reason; the error number goes with it.
[[noreturn]] void refused(const std::string& message, int error) {
    throw StoreError(message + ": " + reason(error), StoreError::Kind::System, error);
}

[[noreturn]] void tooLarge(const std::string& what, const std::string& path) {
    throw StoreError(what + ": " + path + " holds more than " + std::to_string(LocalStore::MAX_VALUE_BYTES) +
                         " bytes, more than any value of the store; it is not read.",
                     StoreError::Kind::TooLarge);
}

// The temporary files of this process whose write is still going on (full paths).
std::mutex& writesMutex() {
    static std::mutex mutex;
    return mutex;
}
// Touch the set only with writesMutex held: stores may be opened and written on different threads.
std::set<std::string>& writesInProgress() {
    static std::set<std::string> paths;
    return paths;
}

// Marks a temporary file as owned by a write of this process for as long as the object lives.
class WriteInProgress {
public:
    // Paths are compared as text, so this one must be spelt as removeStaleTemporaryFiles builds
    // it: folder, slash, file name.
    explicit WriteInProgress(std::string path) : _path(std::move(path)) {
        std::lock_guard<std::mutex> lock(writesMutex());
        writesInProgress().insert(_path);
    }
    ~WriteInProgress() {
        std::lock_guard<std::mutex> lock(writesMutex());
        writesInProgress().erase(_path);
    }
    WriteInProgress(const WriteInProgress&) = delete;
    WriteInProgress& operator=(const WriteInProgress&) = delete;

private:
    std::string _path;
};

// Refuses signs, spaces and empty text, which std::stoll would either accept or throw on.
bool isDigits(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The writer's process id when `name` is a temporary file of a write (".<key>.tmp<pid>-<n>"), else 0.
pid_t temporaryWriter(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') {
        return 0;
    }
    // The last mark counts, since a key may contain ".tmp" itself. In ".save.tmp412-3" the mark is
    // at 5, the key is the 4 characters from 1, "save", and the rest "412-3" gives the process id
    // 412.
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string::npos || mark < 2) {
        return 0;
    }
    if (!LocalStore::isSafeName(name.substr(1, mark - 1))) {
        return 0;
    }
    const std::string rest = name.substr(mark + std::strlen(TEMPORARY_MARK));
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos) {
        return 0;
    }
    const std::string pid = rest.substr(0, dash);
    // Ten digits are enough for INT_MAX (2147483647) and cannot overflow a long long; 9999999999
    // gets through here and falls to the range check below.
    if (!isDigits(pid) || !isDigits(rest.substr(dash + 1)) || pid.size() > 10) {
        return 0;
    }
    const long long value = std::stoll(pid);
    // Zero already means "not a temporary file", and kill would take it as the caller's whole
    // process group.
    if (value <= 0 || value > INT_MAX) {
        return 0;
    }
    return static_cast<pid_t>(value);
}

// Whether a write of a living process may still own a temporary file of `writer`.
bool isOwnedByALivingWrite(pid_t writer, const std::string& path) {
    if (writer == ::getpid()) {
        // Our own id: either a write of ours that is going on, or the leftover of an earlier process that
        // had the same id.
        std::lock_guard<std::mutex> lock(writesMutex());
        return writesInProgress().count(path) != 0;
    }
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means that it
    // does, under another user. If an unrelated process has taken over the id, the file simply
    // stays until a later opening.
    return ::kill(writer, 0) == 0 || errno == EPERM;
}

// Makes every missing folder of `path`.
void makeFolders(const std::string& path, const std::string& what) {
    std::string partial;
    std::size_t start = 0;
    // For "/a/b" the first round yields an empty part and is skipped, the second makes "/a", the
    // third makes "/a/b" and, with no slash left, ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        start = end + 1;
        if (partial.empty()) {
            continue;
        }
        // EEXIST is also reported when a plain file has the name, so the stat after the loop
        // decides whether the path really is a folder; it follows links, so a link to a folder
        // will do.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            refused(what + ": the folder " + partial + " cannot be made", errno);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw StoreError(what + ": " + path + " is not a folder.", StoreError::Kind::System, ENOTDIR);
    }
}

void writeAll(int fd, const std::vector<std::uint8_t>& bytes, const std::string& what,
              const std::string& path) {
    std::size_t done = 0;
    // The system may take fewer bytes than offered, so each round goes on from what was accepted.
    // An empty value writes nothing and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            refused(what + ": writing " + path + " failed", errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// A file's own fsync does not cover its entry in the folder. Without this step a power cut could
// undo a rename or removal that was already reported as done.
void syncFolder(const std::string& folder, const std::string& what) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        refused(what + ": the folder " + folder + " cannot be opened to sync", errno);
    }
    const int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        refused(what + ": syncing the folder " + folder + " failed", error);
    }
}

}  // namespace

// Passing the file size limit raises SIGXFSZ, which ends the process by default. Once it is
// ignored, write fails with EFBIG instead and reaches the caller as a StoreError. The setting
// holds for the whole process.
void LocalStore::ignoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

// Serves store names and keys alike. Without slashes a name cannot leave its folder; the ban on a
// leading dot rules out "." and ".." and reserves dotted names for temporary files; a zero byte
// would cut the path short when it is passed as a C string.
bool LocalStore::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') {
            return false;
        }
    }
    return true;
}

std::string LocalStore::defaultBaseFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over, as it would make the store depend on the current directory.
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share";
    }
    throw StoreError("Local store: no user data folder (neither XDG_DATA_HOME nor HOME is set).",
                     StoreError::Kind::NoDataFolder);
}

LocalStore LocalStore::getLocal(const std::string& name, const std::string& baseFolder) {
    if (!isSafeName(name)) {
        throw std::invalid_argument("Local store: the store name \"" + name + "\" is not allowed.");
    }
    std::string base = baseFolder.empty() ? defaultBaseFolder() : baseFolder;
    // "/data//" becomes "/data", while a lone "/" is kept.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    // The folder is not made here but by the first write, so opening a store that was never
    // written leaves the disk unchanged.
    LocalStore store(name, base + "/" + name);
    store.removeStaleTemporaryFiles();
    return store;
}

std::string LocalStore::pathOf(const std::string& key) const {
    if (!isSafeName(key)) {
        throw std::invalid_argument("Local store " + _name + ": the key \"" + key + "\" is not allowed.");
    }
    return _folder + "/" + key;
}

std::string LocalStore::describe(const std::string& key) const {
    return "Local store " + _name + ", key " + key;
}

// No value means that the key does not exist; an existing empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> LocalStore::read(const std::string& key) const {
    const std::string path = pathOf(key);
    const std::string what = describe(key);
    // Only a regular file is opened: opening a named pipe would wait for a writer for ever, and a link
    // may lead anywhere. The check is made again on the opened file, which cannot change under us.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        refused(what + ": " + path + " cannot be opened", errno);
    }
    if (!S_ISREG(info.st_mode)) {
        notAFile(what, path, info.st_mode);
    }
    // O_NOFOLLOW and O_NONBLOCK cover a link or a pipe put in place after the lstat: the first
    // makes open fail, the second keeps it from waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        refused(what + ": " + path + " cannot be opened", errno);
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t mode = info.st_mode;
        ::close(fd);
        notAFile(what, path, mode);
    }
    // The size is checked before anything is allocated, and again as the bytes come (the file may grow).
    if (static_cast<std::uint64_t>(info.st_size) > MAX_VALUE_BYTES) {
        ::close(fd);
        tooLarge(what, path);
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            refused(what + ": reading " + path + " failed", error);
        }
        if (n == 0) {
            break;
        }
        // Tested before appending, so a value of exactly MAX_VALUE_BYTES is still returned.
        if (bytes.size() + static_cast<std::size_t>(n) > MAX_VALUE_BYTES) {
            ::close(fd);
            tooLarge(what, path);
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// Anything at the path counts, even a folder or a dangling link, for which read would throw.
bool LocalStore::has(const std::string& key) const {
    const std::string path = pathOf(key);
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Needed before a write because rename would replace a pipe or a link without complaint.
void LocalStore::expectFileOrNothing(const std::string& path, const std::string& what) const {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return;
        }
        refused(what + ": " + path + " cannot be examined", errno);
    }
    if (!S_ISREG(info.st_mode)) {
        notAFile(what, path, info.st_mode);
    }
}

std::size_t LocalStore::removeStaleTemporaryFiles() const {
    DIR* folder = ::opendir(_folder.c_str());
    if (folder == nullptr) {
        return 0;  // no folder yet (nothing was ever written), or one we cannot list
    }
    std::size_t removed = 0;
    const int fd = ::dirfd(folder);
    // Names are gathered first and removed after the listing, since it is unspecified how readdir
    // treats entries that change while it runs.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        const pid_t writer = temporaryWriter(name);
        if (writer == 0 || isOwnedByALivingWrite(writer, _folder + "/" + name)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
            stale.push_back(name);
        }
    }
    for (const std::string& name : stale) {
        if (::unlinkat(fd, name.c_str(), 0) == 0) {
            ++removed;
        }
    }
    ::closedir(folder);
    return removed;
}

void LocalStore::write(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    const std::string path = pathOf(key);
    const std::string what = describe(key);
    makeFolders(_folder, what);
    expectFileOrNothing(path, what);

    // A temporary name that no key can have (keys never start with a dot). It holds our process id, so
    // that a later opening of the store can tell the leftover of a write that was cut short.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        _folder + "/." + key + TEMPORARY_MARK + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Registered before the file exists; otherwise a store opened on another thread could take the
    // new file for a leftover and delete it.
    const WriteInProgress owned(temporary);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        refused(what + ": the temporary file " + temporary + " cannot be made", errno);
    }
    try {
        writeAll(fd, bytes, what, temporary);
        // Must come before the rename, or a crash could leave the key pointing at contents that
        // never reached the disk.
        if (::fsync(fd) != 0) {
            refused(what + ": syncing " + temporary + " failed", errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // close can still report a delayed write error, so the old value is not replaced until it
    // succeeds.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        refused(what + ": closing " + temporary + " failed", error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        refused(what + ": " + path + " cannot be replaced", error);
    }
    // If this throws, the new value is already in place; only its survival of a power cut is
    // uncertain.
    syncFolder(_folder, what);
}

bool LocalStore::remove(const std::string& key) {
    const std::string path = pathOf(key);
    const std::string what = describe(key);
    struct stat info {};
    // A failed lstat is not reported here: unlink meets the same condition and tells a missing key
    // (false) from a real error.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        notAFile(what, path, info.st_mode);
    }
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        refused(what + ": " + path + " cannot be removed", errno);
    }
    syncFolder(_folder, what);
    return true;
}

void LocalStore::rename(const std::string& key, const std::string& newKey) {
    const std::string path = pathOf(key);
    const std::string target = pathOf(newKey);
    const std::string what = describe(key);
    struct stat info {};
    // Unlike in remove, a missing key is an error here, carrying ENOENT.
    if (::lstat(path.c_str(), &info) != 0) {
        refused(what + ": " + path + " cannot be examined", errno);
    }
    if (!S_ISREG(info.st_mode)) {
        notAFile(what, path, info.st_mode);
    }
    // The system's rename would silently replace the target, so a taken key is refused first.
    // Renaming a key to itself ends here too, with EEXIST.
    if (::lstat(target.c_str(), &info) == 0) {
        throw StoreError(what + ": " + path + " cannot be moved: the key " + newKey + " is taken.",
                         StoreError::Kind::System, EEXIST);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        refused(what + ": " + path + " cannot be moved to " + target, errno);
    }
    // Both names lie in the same folder, so one sync covers the old entry and the new.
    syncFolder(_folder, what);
}

}  // namespace platform
