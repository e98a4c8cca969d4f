#pragma once
// Writes a ZIP archive in memory, identical byte for byte for the same entries: entries keep the
// order they were added in, every entry carries the same fixed date (1980-01-01 00:00), no extra
// fields, and each is deflated (zlib level 9) unless that would not make it smaller, then stored.
#include <cstdint>
#include <string>
#include <vector>

namespace assetbake {

class ZipWriter {
public:
    enum class Method : std::uint16_t { STORED = 0, DEFLATED = 8 };

    // Adds an entry; names are kept exactly as given (backslashes included). Throws
    // std::invalid_argument for an empty or repeated name, or one longer than a ZIP name may be.
    void add(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void add(const std::string& name, const std::string& text);

    // The whole archive: local headers and data, the central directory and its end record.
    // Throws std::runtime_error if the archive would outgrow the 4 GB a plain ZIP can hold.
    std::vector<std::uint8_t> finish() const;

    // How an added entry was stored (for the baker's summary and tests).
    Method methodOf(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        Method method = Method::STORED;
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        std::vector<std::uint8_t> data;  // as stored in the archive
    };
    std::vector<Entry> _entries;
};

}  // namespace assetbake
