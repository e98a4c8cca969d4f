#pragma once
// What the asset loader needs of the opened asset archive: an entry's bytes by exact name, and closing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IAssetArchive {
public:
    virtual ~IAssetArchive() = default;
    // The bytes of the entry of exactly this name, or none when the archive has no such entry. May be
    // called from several threads at once (the loader reads ahead on its workers).
    virtual std::optional<std::vector<std::uint8_t>> entry(const std::string& name) = 0;
    virtual void close() = 0;
};
