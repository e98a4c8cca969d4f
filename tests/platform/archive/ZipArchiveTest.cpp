/*
 * Packs entries into real ZIP bytes with libzip, damages some of them on purpose, and checks what
 * ZipArchive returns or reports for them. Bytes go from makeZip, in some cases through statingSize
 * or a flipped bit, into ZipArchive::open, and the tests then read entries by name. Expected
 * failures run inside messageOf, which turns an ArchiveError into text, so the tests check that
 * the error names the archive and, for reads, the entry. The parameterized cases share one test
 * body and differ in their bytes, their size bound and the words expected in the message.
 */
#include "platform/archive/ZipArchive.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using platform::ArchiveError;
using platform::ZipArchive;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Builds a ZIP archive in a temporary file with libzip and returns its bytes.
Bytes makeZip(const std::vector<std::pair<std::string, Bytes>>& entries, bool stored = false) {
    // mkstemp writes the chosen name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char path[] = "/tmp/cinder-zip-XXXXXX";
    const int fd = ::mkstemp(path);
    ::close(fd);
    int error = 0;
    // mkstemp has already created the file; ZIP_TRUNCATE makes libzip ignore what is there and
    // start a new archive.
    zip_t* zip = zip_open(path, ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
        // `entries` must stay alive and unchanged until then; binding by reference in the loop
        // avoids pointing at a short-lived copy.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << name;
        // Stored data lies in the archive byte for byte, which lets a test find its payload there
        // and alter it.
        if (stored) {
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    // The archive is written out here, not by zip_file_add, so the file can be read back only
    // after this call.
    EXPECT_EQ(zip_close(zip), 0);
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path);
    return bytes;
}

// Other exception types pass through and fail the test. The fallback text contains none of the
// words the tests search for, so an action that wrongly succeeds fails their checks too.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ArchiveError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ZipArchiveTest, ReadsEntriesByExactBackslashName) {
    // 5000 equal bytes compress well, so reading this entry back exercises inflation as well as
    // lookup.
    const Bytes atlas(5000, 0xAB);
    const Bytes xml = bytesOf("<TextureAtlas/>");
    auto archive = ZipArchive::open(makeZip({{"images\\2xATF\\AtlasBackground.atf", atlas},
                                             {"images\\2xATF\\AtlasBackground.xml", xml},
                                             {"sounds\\fx\\Gib.mp3", {}}}),
                                    "assets/Assets.obb");
    EXPECT_TRUE(archive->isOpen());
    EXPECT_EQ(archive->read("images\\2xATF\\AtlasBackground.atf"), atlas);
    EXPECT_EQ(archive->read("images\\2xATF\\AtlasBackground.xml"), xml);
    // An entry without data reads as empty bytes; only an absent name is an error.
    EXPECT_EQ(archive->read("sounds\\fx\\Gib.mp3"), Bytes{});
    EXPECT_EQ(archive->entryNames(),
              (std::vector<std::string>{"images\\2xATF\\AtlasBackground.atf",
                                        "images\\2xATF\\AtlasBackground.xml", "sounds\\fx\\Gib.mp3"}));
    EXPECT_TRUE(archive->hasEntry("sounds\\fx\\Gib.mp3"));
    // Names are exact: no folding of separators or case.
    EXPECT_FALSE(archive->hasEntry("sounds/fx/Gib.mp3"));
    EXPECT_FALSE(archive->hasEntry("sounds\\fx\\gib.mp3"));
}

TEST(ZipArchiveTest, MissingEntryIsAnErrorNamingIt) {
    // Opened outside messageOf, so a failure to open can't pass for the expected read error.
    auto archive = ZipArchive::open(makeZip({{"a.txt", bytesOf("a")}}), "assets/Assets.obb");
    const std::string message = messageOf([&] { archive->read("images\\2xATF\\Missing.atf"); });
    EXPECT_NE(message.find("images\\2xATF\\Missing.atf"), std::string::npos) << message;
    EXPECT_NE(message.find("assets/Assets.obb"), std::string::npos) << message;
}

TEST(ZipArchiveTest, DamagedArchivesAreErrorsNamingTheArchive) {
    const Bytes good = makeZip({{"a.txt", bytesOf("hello hello hello")}});
    // The 22 bytes cut in the last case are the end-of-central-directory record, which has that
    // length when the archive carries no comment. Without it a reader can't locate the directory,
    // though the entry's data is still whole.
    const std::vector<std::pair<std::string, Bytes>> damaged{
        {"empty", {}},
        {"not a zip", bytesOf("this is not a zip archive at all, just text")},
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"no central directory", Bytes(good.begin(), good.end() - 22)},
    };
    for (const auto& archive : damaged) {
        const std::string message = messageOf([&] { ZipArchive::open(archive.second, "assets/Assets.obb"); });
        EXPECT_NE(message.find("assets/Assets.obb"), std::string::npos) << archive.first << ": " << message;
    }
}

// Lowest byte first, as ZIP headers store numbers: 1000 (0x3E8) becomes E8 03 00 00. The four
// bytes from `at` must already exist.
void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Makes both headers of the archive's one entry state another uncompressed size.
Bytes statingSize(Bytes bytes, std::uint32_t size) {
    // These signatures open the local file header and the central directory header. The searches
    // take the first match, so the entry's own data must not contain either.
    const Bytes local{'P', 'K', 3, 4};
    const Bytes central{'P', 'K', 1, 2};
    auto localAt = std::search(bytes.begin(), bytes.end(), local.begin(), local.end());
    auto centralAt = std::search(bytes.begin(), bytes.end(), central.begin(), central.end());
    EXPECT_NE(localAt, bytes.end());
    EXPECT_NE(centralAt, bytes.end());
    // The uncompressed size sits 22 bytes into the local header and 24 into the central one. Both
    // are changed so that they agree with each other; the compressed size and the data stay as
    // they were.
    putLittleEndian32(bytes, static_cast<std::size_t>(localAt - bytes.begin()) + 22, size);
    putLittleEndian32(bytes, static_cast<std::size_t>(centralAt - bytes.begin()) + 24, size);
    return bytes;
}

const char* const ENTRY = "images\\2xATF\\AtlasDecals.atf";

// Entries of a readable archive that are refused when they are read, each with an error naming the
// archive and the entry; none is inflated further than the smaller of what it states and the bound.
struct BadEntry {
    const char* name;
    std::function<Bytes()> archive;  // holding the one entry ENTRY
    // Passed to open as the largest uncompressed size an entry may state; a size equal to it is
    // still allowed.
    std::uint64_t bound;
    const char* message;
};

// GoogleTest finds this through the parameter's namespace, so it must stay beside BadEntry.
void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.name;
}

class BadEntryTest : public ::testing::TestWithParam<BadEntry> {};

TEST_P(BadEntryTest, IsAnErrorNamingIt) {
    const Bytes bytes = GetParam().archive();
    // Opening and reading share one action, so an ArchiveError from either step reaches the checks
    // below.
    const std::string message = messageOf([&] {
        auto archive = ZipArchive::open(bytes, "assets/Assets.obb", GetParam().bound);
        archive->read(ENTRY);
    });
    EXPECT_NE(message.find("assets/Assets.obb"), std::string::npos) << message;
    EXPECT_NE(message.find(ENTRY), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// The sizes in the messages follow from the inputs: 0xFFFFFF00 is 4294967040, and 2u << 20 is
// 2097152 against a bound of 1u << 20, or 1048576. The last two cases state less than they hold
// (1000 for 65536 zeros, 5 for 20 bytes), so they pass the bound and have to be caught while their
// data is read.
INSTANTIATE_TEST_SUITE_P(
    ZipArchiveTest, BadEntryTest,
    ::testing::Values(
        BadEntry{"DamagedData",
                 [] {
                     const Bytes payload = bytesOf("PAYLOAD-PAYLOAD-PAYLOAD-PAYLOAD");
                     Bytes bytes = makeZip({{ENTRY, payload}}, /*stored=*/true);
                     // Offset 3 of the payload is 'L', and flipping 0x20 makes it 'l'. No size
                     // changes, so only the checksum can give the damage away.
                     auto at = std::search(bytes.begin(), bytes.end(), payload.begin(), payload.end());
                     EXPECT_NE(at, bytes.end());
                     *(at + 3) ^= 0x20;  // the checksum no longer matches
                     return bytes;
                 },
                 ZipArchive::MAX_ENTRY_BYTES, "is damaged"},
        // A few bytes that claim almost 4 GB.
        BadEntry{"ClaimingAHugeSize",
                 [] { return statingSize(makeZip({{ENTRY, bytesOf("a few bytes of atlas")}}, true), 0xFFFFFF00u); },
                 ZipArchive::MAX_ENTRY_BYTES, "states 4294967040 bytes, more than the 67108864"},
        // Zeros that really inflate to more than the bound, from a small archive.
        BadEntry{"InflatingPastTheBound", [] { return makeZip({{ENTRY, Bytes(2u << 20, 0)}}); }, 1u << 20,
                 "states 2097152 bytes, more than the 1048576"},
        BadEntry{"InflatingToMoreThanItStates",
                 [] { return statingSize(makeZip({{ENTRY, Bytes(1u << 16, 0)}}), 1000); },
                 ZipArchive::MAX_ENTRY_BYTES, "is damaged"},
        BadEntry{"HoldingMoreThanItStates",
                 [] { return statingSize(makeZip({{ENTRY, bytesOf("twenty bytes of data")}}, true), 5); },
                 ZipArchive::MAX_ENTRY_BYTES, "is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZipArchiveTest, AnEntryAsLargeAsTheBoundIsRead) {
    const Bytes zeros(1u << 20, 0);
    // Stated size and bound are both 1048576, which pins the comparison: only more than the bound
    // is refused.
    auto archive = ZipArchive::open(makeZip({{ENTRY, zeros}}), "assets/Assets.obb", zeros.size());
    EXPECT_EQ(archive->read(ENTRY), zeros);
}

TEST(ZipArchiveTest, ClosedArchiveRefusesReads) {
    auto archive = ZipArchive::open(makeZip({{"a.txt", bytesOf("a")}}), "assets/Assets.obb");
    archive->close();
    // Closing twice must be harmless; an exception here would fail the test.
    archive->close();
    EXPECT_FALSE(archive->isOpen());
    const std::string message = messageOf([&] { archive->read("a.txt"); });
    EXPECT_NE(message.find("closed"), std::string::npos) << message;
}

}  // namespace
