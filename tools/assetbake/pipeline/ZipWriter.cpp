/*
 * Collects named entries and assembles them into a ZIP archive held in memory. Each add checks the
 * name, computes the checksum and settles the compression at once, so finish only has to lay out
 * bytes: first every local header with its data, then the central directory, then the end record.
 * The directory refers back to the local headers through offsets noted while those were written.
 * All numbers pass through two little-endian helpers, and the wider one also enforces the size
 * limit.
 */
#include "pipeline/ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace assetbake {
namespace {

constexpr std::uint16_t VERSION = 20;             // 2.0: deflate
constexpr std::uint16_t DOS_TIME = 0;             // 00:00:00
// The day is in the low five bits, the month above it and the years since 1980 above that, so year
// 0, month 1, day 1 gives 33.
constexpr std::uint16_t DOS_DATE = (1 << 5) | 1;  // 1980-01-01

// Writes the low 16 bits, low byte first; larger values are cut off, so callers have to check the
// range.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Takes 64 bits so that an oversized length or offset arrives intact and is refused here instead
// of wrapping around.
void put32(std::vector<std::uint8_t>& out, std::uint64_t v) {
    if (v > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("ZIP: archive larger than 4 GB");
    }
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

std::vector<std::uint8_t> deflateRaw(const std::vector<std::uint8_t>& bytes) {
    z_stream zs{};
    // Negative window bits give a raw deflate stream without zlib's header and checksum, which is
    // the form ZIP entries hold.
    if (deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("ZIP: deflate could not start");
    }
    // With room for the worst case, the single deflate call with Z_FINISH can complete; any result
    // but Z_STREAM_END is therefore an error.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())));
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&zs, Z_FINISH);
    const std::size_t written = zs.total_out;
    deflateEnd(&zs);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("ZIP: deflate failed");
    }
    out.resize(written);
    return out;
}

}  // namespace

void ZipWriter::add(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The name length is stored in a 16-bit field.
    if (name.empty() || name.size() > 0xFFFF) {
        throw std::invalid_argument("ZIP: bad entry name \"" + name + "\"");
    }
    const bool taken =
        std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
    if (taken) {
        throw std::invalid_argument("ZIP: entry \"" + name + "\" added twice");
    }
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::invalid_argument("ZIP: entry \"" + name + "\" larger than 4 GB");
    }
    Entry entry;
    entry.name = name;
    entry.size = bytes.size();
    // The checksum covers the original bytes, not the compressed ones.
    entry.crc = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
    std::vector<std::uint8_t> packed = bytes.empty() ? std::vector<std::uint8_t>{} : deflateRaw(bytes);
    // Equal size counts as no gain, so such an entry is stored as it is, and so is an empty one.
    if (!bytes.empty() && packed.size() < bytes.size()) {
        entry.method = Method::DEFLATED;
        entry.data = std::move(packed);
    } else {
        entry.method = Method::STORED;
        entry.data = bytes;
    }
    _entries.push_back(std::move(entry));
}

void ZipWriter::add(const std::string& name, const std::string& text) {
    add(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

ZipWriter::Method ZipWriter::methodOf(const std::string& name) const {
    for (const Entry& e : _entries) {
        if (e.name == name) {
            return e.method;
        }
    }
    throw std::invalid_argument("ZIP: no entry \"" + name + "\"");
}

// Leaves the entries untouched, so it can be called again, also after further adds.
std::vector<std::uint8_t> ZipWriter::finish() const {
    std::vector<std::uint8_t> out;
    // The fields a local header and its central directory record share, from the method on.
    const auto putDescription = [&out](const Entry& e) {
        put16(out, static_cast<std::uint16_t>(e.method));
        put16(out, DOS_TIME);
        put16(out, DOS_DATE);
        put32(out, e.crc);
        put32(out, e.data.size());
        put32(out, e.size);
        put16(out, static_cast<std::uint32_t>(e.name.size()));
        put16(out, 0);  // extra field length
    };
    std::vector<std::uint64_t> offsets;
    for (const Entry& e : _entries) {
        // Noted before the header is written, because the directory needs the position where it
        // starts. A first entry with a 5-byte name and 10 data bytes takes 30 + 5 + 10 bytes, so
        // the second starts at 45.
        offsets.push_back(out.size());
        put32(out, 0x04034b50);
        put16(out, VERSION);
        put16(out, 0);  // flags
        putDescription(e);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    const std::uint64_t directoryStart = out.size();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        put32(out, 0x02014b50);
        put16(out, VERSION);  // made by: MS-DOS, 2.0
        put16(out, VERSION);
        put16(out, 0);  // flags
        putDescription(e);
        put16(out, 0);  // comment length
        put16(out, 0);  // disk number
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, offsets[i]);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    // Has to be taken before the end record is appended, which is not part of the directory.
    const std::uint64_t directorySize = out.size() - directoryStart;
    if (_entries.size() > 0xFFFF) {
        throw std::runtime_error("ZIP: more than 65535 entries");
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice, once for this disk and once for the whole archive, which are the
    // same in a single-part file.
    put16(out, static_cast<std::uint32_t>(_entries.size()));
    put16(out, static_cast<std::uint32_t>(_entries.size()));
    put32(out, directorySize);
    put32(out, directoryStart);
    put16(out, 0);  // comment length
    return out;
}

}  // namespace assetbake
