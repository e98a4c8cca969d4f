#include "platform/store/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t MAX_NAME_LENGTH = 200;

std::string reason(int error) {
    return std::strerror(error);
}

// Makes every missing folder of `path`.
void makeFolders(const std::string& path, const std::string& what) {
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        start = end + 1;
        if (partial.empty()) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            throw StoreError(what + ": the folder " + partial + " cannot be made: " + reason(errno));
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw StoreError(what + ": " + path + " is not a folder.");
    }
}

void writeAll(int fd, const std::vector<std::uint8_t>& bytes, const std::string& what,
              const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw StoreError(what + ": writing " + path + " failed: " + reason(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

void syncFolder(const std::string& folder, const std::string& what) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw StoreError(what + ": the folder " + folder + " cannot be opened to sync: " + reason(errno));
    }
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        throw StoreError(what + ": syncing the folder " + folder + " failed: " + reason(error));
    }
}

}  // namespace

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
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share";
    }
    throw StoreError("Local store: no user data folder (neither XDG_DATA_HOME nor HOME is set).");
}

LocalStore LocalStore::getLocal(const std::string& name, const std::string& baseFolder) {
    if (!isSafeName(name)) {
        throw std::invalid_argument("Local store: the store name \"" + name + "\" is not allowed.");
    }
    std::string base = baseFolder.empty() ? defaultBaseFolder() : baseFolder;
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return LocalStore(name, base + "/" + name);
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

std::optional<std::vector<std::uint8_t>> LocalStore::read(const std::string& key) const {
    const std::string path = pathOf(key);
    const std::string what = describe(key);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw StoreError(what + ": " + path + " cannot be opened: " + reason(errno));
    }
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    } else {
        ::close(fd);
        throw StoreError(what + ": " + path + " is not a file.");
    }
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            throw StoreError(what + ": reading " + path + " failed: " + reason(error));
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool LocalStore::has(const std::string& key) const {
    const std::string path = pathOf(key);
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void LocalStore::write(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    const std::string path = pathOf(key);
    const std::string what = describe(key);
    makeFolders(_folder, what);

    // A temporary name that no key can have (keys never start with a dot).
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        _folder + "/." + key + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw StoreError(what + ": the temporary file " + temporary + " cannot be made: " + reason(errno));
    }
    try {
        writeAll(fd, bytes, what, temporary);
        if (::fsync(fd) != 0) {
            throw StoreError(what + ": syncing " + temporary + " failed: " + reason(errno));
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw StoreError(what + ": closing " + temporary + " failed: " + reason(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw StoreError(what + ": " + path + " cannot be replaced: " + reason(error));
    }
    syncFolder(_folder, what);
}

bool LocalStore::remove(const std::string& key) {
    const std::string path = pathOf(key);
    const std::string what = describe(key);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        throw StoreError(what + ": " + path + " cannot be removed: " + reason(errno));
    }
    syncFolder(_folder, what);
    return true;
}

}  // namespace platform
