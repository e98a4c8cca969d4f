/*
 * Serves the entries of a ZIP archive held in memory, using libzip handles that all read from one
 * byte buffer. Opening checks the archive and makes the shared handle, which serves name look-ups
 * and listings under the mutex. A read borrows a separate handle from a pool, inflates outside the
 * lock and hands it back, so reads on several threads do not wait for each other's decompression.
 * The buffer must outlive the handles, which is why closing discards them first.
 */
#include "platform/archive/ZipArchive.h"

#include <zip.h>

#include <algorithm>

namespace platform {

namespace {

// How far ahead of the bytes already read an entry's buffer grows.
constexpr zip_uint64_t READ_CHUNK = 4 * 1024 * 1024;

zip_t* zipOf(void* zip) {
    return static_cast<zip_t*>(zip);
}

std::string errorText(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text != nullptr ? text : "unknown error";
}

}  // namespace

// Until libzip has opened the archive, the error object and the source belong to this function, so
// each failure path releases them before throwing.
std::unique_ptr<ZipArchive> ZipArchive::open(std::vector<std::uint8_t> bytes, const std::string& name,
                                             std::uint64_t maxEntryBytes) {
    if (bytes.empty()) {
        throw ArchiveError("Archive " + name + " is empty.");
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the vector keeps ownership.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string text = errorText(&error);
        zip_error_fini(&error);
        throw ArchiveError("Archive " + name + " cannot be read: " + text);
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (zip == nullptr) {
        const std::string text = errorText(&error);
        // A successful open hands the source over to the archive handle; after a failed one it
        // still has to be freed here.
        zip_source_free(source);
        zip_error_fini(&error);
        throw ArchiveError("Archive " + name + " is damaged or not a ZIP archive: " + text);
    }
    zip_error_fini(&error);
    // The buffer of a vector does not move when the vector itself is moved.
    return std::unique_ptr<ZipArchive>(new ZipArchive(zip, std::move(bytes), name, maxEntryBytes));
}

ZipArchive::~ZipArchive() {
    close();
}

// The handles go before the bytes because their sources point into that buffer. Discarding closes
// them without writing anything. A second call finds an empty pool and a null handle.
void ZipArchive::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (void* reader : _spareReaders) {
        zip_discard(zipOf(reader));
    }
    _spareReaders.clear();
    if (_zip != nullptr) {
        zip_discard(zipOf(_zip));
        _zip = nullptr;
    }
    _bytes.clear();
    _bytes.shrink_to_fit();
}

// Takes no lock itself: callers already hold the mutex, which is not recursive.
void* ZipArchive::requireOpen() const {
    if (_zip == nullptr) {
        throw ArchiveError("Archive " + _name + " is closed.");
    }
    return _zip;
}

// Gives the entry's index, or a negative value when the name is not found. Throws once the archive
// is closed, and so does hasEntry.
std::int64_t ZipArchive::locate(const std::string& entryName) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return zip_name_locate(zipOf(requireOpen()), entryName.c_str(), ZIP_FL_ENC_RAW);
}

// The pool starts empty and grows only when a read finds no spare, so it never holds more readers
// than were once in use together.
void* ZipArchive::takeReader() const {
    std::lock_guard<std::mutex> lock(_mutex);
    requireOpen();
    if (!_spareReaders.empty()) {
        void* reader = _spareReaders.back();
        _spareReaders.pop_back();
        return reader;
    }
    // The whole archive was checked when it was opened; another reader over the same bytes needs no
    // second check.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error);
    zip_t* reader = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (reader == nullptr) {
        const std::string text = errorText(&error);
        if (source != nullptr) {
            zip_source_free(source);
        }
        zip_error_fini(&error);
        throw ArchiveError("Archive " + _name + " cannot be read: " + text);
    }
    zip_error_fini(&error);
    return reader;
}

void ZipArchive::giveBackReader(void* reader) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // After a close the pool is no longer emptied until destruction, so a late reader is discarded
    // instead of kept.
    if (_zip == nullptr) {
        zip_discard(zipOf(reader));
        return;
    }
    _spareReaders.push_back(reader);
}

bool ZipArchive::hasEntry(const std::string& entryName) const {
    return locate(entryName) >= 0;
}

std::vector<std::uint8_t> ZipArchive::read(const std::string& entryName) const {
    void* reader = takeReader();
    // Returns the reader on every way out of the function, the throws below included.
    struct GiveBack {
        const ZipArchive* archive;
        void* reader;
        ~GiveBack() { archive->giveBackReader(reader); }
    } giveBack{this, reader};
    zip_t* zip = zipOf(reader);
    const std::int64_t index = zip_name_locate(zip, entryName.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        throw ArchiveError("Archive " + _name + " has no entry " + entryName + ".");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        throw ArchiveError("Archive " + _name + ", entry " + entryName + ": " + zip_strerror(zip));
    }
    if (stat.size > _maxEntryBytes) {
        throw ArchiveError("Archive " + _name + ", entry " + entryName + " is damaged: it states " +
                           std::to_string(stat.size) + " bytes, more than the " + std::to_string(_maxEntryBytes) +
                           " an entry may have.");
    }
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        throw ArchiveError("Archive " + _name + ", entry " + entryName +
                           " cannot be opened: " + zip_strerror(zip));
    }
    // The size comes from the archive itself: a damaged one can claim up to the bound for a few bytes of
    // data, so memory grows with what the entry really yields, never more than a chunk ahead of it, and
    // never past what the entry states.
    const zip_uint64_t declared = stat.size;
    // An entry stating 10 MiB starts with 4 MiB, grows to 8 once those are filled, then to 10. One
    // stating 0 bytes skips the loop but still gets the end check below.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<zip_uint64_t>(declared, READ_CHUNK)));
    std::size_t done = 0;
    while (done < declared) {
        if (done == bytes.size()) {
            bytes.resize(static_cast<std::size_t>(std::min<zip_uint64_t>(declared, done + READ_CHUNK)));
        }
        const zip_int64_t n = zip_fread(file, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            const std::string text = zip_file_strerror(file);
            zip_fclose(file);
            throw ArchiveError("Archive " + _name + ", entry " + entryName + " is damaged: " + text);
        }
        // The data ended early; the size comparison after the loop reports it.
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Reading on to the end makes the reader check the entry's CRC.
    std::uint8_t extra = 0;
    const zip_int64_t tail = zip_fread(file, &extra, 1);
    // The text is copied before the close, since it belongs to the file handle.
    const std::string tailText = tail < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (tail < 0) {
        throw ArchiveError("Archive " + _name + ", entry " + entryName + " is damaged: " + tailText);
    }
    // Catches both directions: fewer bytes than stated, or at least one more.
    if (done != declared || tail > 0) {
        throw ArchiveError("Archive " + _name + ", entry " + entryName +
                           " is damaged: its size does not match.");
    }
    return bytes;
}

std::vector<std::string> ZipArchive::entryNames() const {
    std::lock_guard<std::mutex> lock(_mutex);
    zip_t* zip = zipOf(requireOpen());
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    std::vector<std::string> names;
    // A negative count would turn into a huge size when cast, so it is raised to 0.
    names.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        // An entry whose name libzip cannot give is left out, so the list can be shorter than the
        // count.
        if (entry != nullptr) {
            names.emplace_back(entry);
        }
    }
    return names;
}

}  // namespace platform
