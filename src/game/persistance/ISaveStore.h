#pragma once
// What the save repository needs of the local store: one byte array per key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Why the store refused what it refused last, in the terms the player is told.
enum class SaveTrouble {
    None,
    NoDataFolder,   // there is no user data folder to keep the store in
    NotAFile,       // something other than a file stands where the value belongs
    TooLarge,       // the stored value is far larger than any save record
    DiskFull,
    ReadOnly,       // the disk is mounted read-only
    NotAllowed,     // the folder or file may not be written
    FileSizeLimit,  // the process may not write files that large
    Failed,         // any other refusal of the system
};

class ISaveStore {
public:
    virtual ~ISaveStore() = default;
    virtual bool has(const std::string& key) const = 0;
    // The bytes under the key, or none when nothing is stored or it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> read(const std::string& key) const = 0;
    // Replaces the bytes under the key; false when they could not be stored (the old bytes then stay).
    virtual bool write(const std::string& key, const std::vector<std::uint8_t>& bytes) = 0;
    virtual void remove(const std::string& key) = 0;
    // Moves the bytes under `key` to the free key `newKey` without reading them; false when they could
    // not be moved (nothing changes then).
    virtual bool rename(const std::string& key, const std::string& newKey) = 0;
    // Makes the writes so far durable; false when that failed.
    virtual bool flush() = 0;
    // Why the last operation that failed (a false or none above, apart from a key with nothing stored)
    // failed; None while nothing has failed.
    virtual SaveTrouble lastTrouble() const = 0;
};
