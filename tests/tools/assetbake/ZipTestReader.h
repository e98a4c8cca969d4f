/*
 * Opens an archive held in memory, lists its entry names and reads entries out whole. The
 * constructor either yields an open archive or throws, so names and read can use the handle
 * without checking it. libzip reads from the caller's buffer without copying it, so those bytes
 * must outlive the reader and stay unchanged.
 */
#pragma once
// Reads a ZIP archive from memory with libzip, as the game does, for checking what the baker wrote.
#include <zip.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ZipTestReader {
public:
    explicit ZipTestReader(const std::vector<std::uint8_t>& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which belongs to the caller's vector.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source == nullptr) {
            throw std::runtime_error("zip source failed");
        }
        // ZIP_CHECKCONS adds stricter consistency checks, so an archive with contradictory headers
        // fails to open. Success hands the source to the archive; after a failure it is still ours
        // to free.
        _zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (_zip == nullptr) {
            zip_source_free(source);
            // Copied into a string first, because the text belongs to the error object that the
            // next line clears.
            const std::string message = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw std::runtime_error("zip open failed: " + message);
        }
        zip_error_fini(&error);
    }
    // Discarding closes the archive without writing anything back.
    ~ZipTestReader() { zip_discard(_zip); }
    // A copy would share the handle and discard it a second time.
    ZipTestReader(const ZipTestReader&) = delete;
    ZipTestReader& operator=(const ZipTestReader&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        const zip_int64_t n = zip_get_num_entries(_zip, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            // Names come in archive index order, as raw bytes without conversion to another
            // encoding.
            out.emplace_back(zip_get_name(_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
        }
        return out;
    }

    // The entry of exactly this name, or nothing.
    std::optional<std::vector<std::uint8_t>> read(const std::string& name) const {
        const zip_int64_t index = zip_name_locate(_zip, name.c_str(), ZIP_FL_ENC_RAW);
        if (index < 0) {
            return std::nullopt;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The uncompressed size is needed up front to size the buffer for a single read.
        if (zip_stat_index(_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes(stat.size);
        zip_file_t* file = zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) {
            return std::nullopt;
        }
        // An empty entry skips the read and returns an empty vector, which callers can tell from
        // the nullopt of a missing or unreadable one.
        const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        // Covers both a short read and the -1 libzip returns on error, so partial contents are not
        // returned.
        if (got != static_cast<zip_int64_t>(bytes.size())) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    zip_t* _zip = nullptr;
};
