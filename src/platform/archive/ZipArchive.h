#pragma once
// A ZIP archive read whole from memory: entry bytes by exact name.
//
// Entry names are compared exactly as stored, backslashes included ("images\\2xATF\\AtlasBackground.atf").
// Entries may be read from several threads at once (each read inflates through a reader of its own);
// close() must wait until no read is under way.
// Errors throw ArchiveError with a message that names the archive and, for entries, the entry: an archive
// that is damaged or not a ZIP at all, a missing entry, an entry that fails its checksum or yields more
// or fewer bytes than it states, an entry that states more than the archive's bound, a use after close().
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipArchive {
public:
    // The bound of one entry unless open() is given another: far above any image or sound of a game's
    // archive (the largest texture, 4096 pixels a side with its mip levels, is 22 MB), and small enough
    // that a damaged entry claiming gigabytes is refused before it is inflated.
    static constexpr std::uint64_t MAX_ENTRY_BYTES = 64u << 20;

    // Opens the archive held in `bytes` (kept by the archive until close). `name` is used in messages.
    // An entry that states more than maxEntryBytes is refused when it is read.
    static std::unique_ptr<ZipArchive> open(std::vector<std::uint8_t> bytes,
                                            const std::string& name = "archive",
                                            std::uint64_t maxEntryBytes = MAX_ENTRY_BYTES);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& name() const { return _name; }
    bool isOpen() const { return _zip != nullptr; }

    bool hasEntry(const std::string& entryName) const;
    // The whole entry, decompressed and checked.
    std::vector<std::uint8_t> read(const std::string& entryName) const;
    // Names of every entry, in archive order.
    std::vector<std::string> entryNames() const;

    // Frees the archive and its bytes; later reads throw. Closing twice does nothing.
    void close();

private:
    ZipArchive(void* zip, std::vector<std::uint8_t> bytes, std::string name, std::uint64_t maxEntryBytes)
        : _zip(zip), _bytes(std::move(bytes)), _name(std::move(name)), _maxEntryBytes(maxEntryBytes) {}

    void* requireOpen() const;
    std::int64_t locate(const std::string& entryName) const;
    // A reader of the archive for one read on one thread, and its return.
    void* takeReader() const;
    void giveBackReader(void* reader) const;

    void* _zip;  // zip_t*, for look-ups (under _mutex)
    mutable std::mutex _mutex;
    mutable std::vector<void*> _spareReaders;  // zip_t* over the same bytes
    std::vector<std::uint8_t> _bytes;
    std::string _name;
    std::uint64_t _maxEntryBytes;
};

}  // namespace platform
