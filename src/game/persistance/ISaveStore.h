#pragma once
// What the save repository needs of the local store: one byte array per key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ISaveStore {
public:
    virtual ~ISaveStore() = default;
    virtual bool has(const std::string& key) const = 0;
    // The bytes under the key, or none when nothing is stored or it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> read(const std::string& key) const = 0;
    // Replaces the bytes under the key; false when they could not be stored (the old bytes then stay).
    virtual bool write(const std::string& key, const std::vector<std::uint8_t>& bytes) = 0;
    virtual void remove(const std::string& key) = 0;
    // Makes the writes so far durable; false when that failed.
    virtual bool flush() = 0;
};
