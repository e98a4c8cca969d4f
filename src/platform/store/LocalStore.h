#pragma once
// The local persistent store: named byte arrays (keys) that survive the program.
//
// A store is a folder named after the store inside the user's data folder: $XDG_DATA_HOME, or else
// $HOME/.local/share (the folder SDL_GetPrefPath uses on this platform); a test or a headless run points
// it elsewhere with the base-folder argument or a fresh HOME. Each key is one file in that folder
// holding exactly the key's bytes.
//
// Writes are atomic and durable: write() puts the bytes into a temporary file in the same folder,
// flushes and fsyncs it, renames it over the key's file and fsyncs the folder, so a crash or power loss
// at any moment leaves either the old or the new value, never a mix. When write() or remove() returns,
// the change is on disk; flush() has nothing left to do and exists for callers that ask for it.
//
// Only regular files are read, replaced or removed. Anything else in a key's place (a folder, a named
// pipe, a symbolic link, even a dangling one) is left as it is and reported as a StoreError; has() still
// says the key is taken.
//
// A write that is cut short (the program killed between making the temporary file and the rename)
// leaves its temporary file ".<key>.tmp<pid>-<n>" behind. Opening the store removes those whose writer
// is no longer running; nothing else in the folder is touched.
//
// A value larger than MAX_VALUE_BYTES is not read (a real save record takes a few dozen bytes): read()
// refuses it with a StoreError of kind TooLarge, and rename() can still move it to another key.
//
// Errors: a value that cannot be read, written or removed throws StoreError, whose message names the
// store, the key, the file and the system's reason, and whose kind (and error number) tells the trouble.
// Nothing is dropped silently. Store names and keys
// that could leave the folder (empty, "." or "..", a leading dot, a path separator, a NUL byte, longer
// than 200 bytes) are refused with std::invalid_argument.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class StoreError : public std::runtime_error {
public:
    // What kind of trouble it is, for callers that tell the player.
    enum class Kind {
        System,        // the system refused; error() is its error number
        NotAFile,      // something other than a regular file holds the key
        NoDataFolder,  // there is no user data folder
        TooLarge,      // the value is larger than the store reads
    };

    explicit StoreError(const std::string& message, Kind kind = Kind::System, int error = 0)
        : std::runtime_error(message), _kind(kind), _error(error) {}

    Kind kind() const { return _kind; }
    // The system's error number (errno) of a System error, else 0.
    int error() const { return _error; }

private:
    Kind _kind;
    int _error;
};

class LocalStore {
public:
    static constexpr std::size_t MAX_VALUE_BYTES = std::size_t{1} << 20;

    // A write past the process's file-size limit then fails with "File too large" (a StoreError), as on
    // a full disk, instead of the system's signal ending the program. Called once at start-up.
    static void ignoreFileSizeSignal();

    // The user's data folder as above. Throws StoreError (kind NoDataFolder) when neither XDG_DATA_HOME
    // nor HOME is set.
    static std::string defaultBaseFolder();

    // The store `name` under `baseFolder` (the user's data folder when empty). The folders are made when
    // the first value is written. Removes the temporary files of writes that were cut short (see above).
    // Throws std::invalid_argument for a refused name, and StoreError as defaultBaseFolder() does.
    static LocalStore getLocal(const std::string& name, const std::string& baseFolder = "");

    const std::string& name() const { return _name; }
    const std::string& folder() const { return _folder; }

    // The bytes stored under `key`, or nothing when the key has no value. Throws StoreError when the
    // value exists but cannot be read, or holds more than MAX_VALUE_BYTES.
    std::optional<std::vector<std::uint8_t>> read(const std::string& key) const;
    bool has(const std::string& key) const;
    // Replaces the value of `key` atomically. Throws StoreError when it cannot be written; the old value
    // then stays as it was.
    void write(const std::string& key, const std::vector<std::uint8_t>& bytes);
    // Removes the value of `key`; false when it had none. Throws StoreError when it cannot be removed.
    bool remove(const std::string& key);
    // Moves the value of `key` to `newKey` at once, without reading it. Throws StoreError when `key`
    // holds no regular file, `newKey` is taken, or the move cannot be made; nothing changes then.
    void rename(const std::string& key, const std::string& newKey);
    // Every change is already on disk when write() and remove() return.
    void flush() {}

    // Whether a store name or key is accepted.
    static bool isSafeName(const std::string& name);

    // Removes every temporary file of the store's own pattern that no living write owns: one whose
    // writer process is gone, or one of this process that no write of ours is making. Returns how many
    // were removed; a file that cannot be removed is left for a later opening.
    std::size_t removeStaleTemporaryFiles() const;

private:
    LocalStore(std::string name, std::string folder) : _name(std::move(name)), _folder(std::move(folder)) {}

    std::string pathOf(const std::string& key) const;
    std::string describe(const std::string& key) const;
    // Throws StoreError when something other than a regular file holds `path`.
    void expectFileOrNothing(const std::string& path, const std::string& what) const;

    std::string _name;
    std::string _folder;
};

}  // namespace platform
