/*
 * Packs entries in memory with the writer and reads the finished bytes back through a separate
 * test reader, comparing names, order and contents. Repetitive text and pseudo-random data steer
 * the writer to its two storage methods. The remaining tests cover repeatable output, an archive
 * without entries and refused names.
 */
#include "pipeline/ZipWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/assetbake/ZipTestReader.h"

using assetbake::ZipWriter;

namespace {

// A fixed start value gives the same bytes on every call, which the repeatability test relies on.
// The top byte of each state is taken because the low bits of such a generator repeat quickly.
std::vector<std::uint8_t> noise(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    std::uint32_t x = 12345;
    for (auto& b : out) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return out;
}

}  // namespace

TEST(ZipWriter, EntriesReadBackByExactBackslashNames) {
    ZipWriter zip;
    const std::string text(5000, 'a');
    const auto random = noise(3000);
    zip.add("images\\2xATF\\AtlasBackground.xml", text);
    zip.add("sounds\\fx\\Gib.mp3", random);
    zip.add("one", std::vector<std::uint8_t>{42});
    EXPECT_EQ(zip.methodOf("images\\2xATF\\AtlasBackground.xml"), ZipWriter::Method::DEFLATED);
    EXPECT_EQ(zip.methodOf("sounds\\fx\\Gib.mp3"), ZipWriter::Method::STORED);

    const auto bytes = zip.finish();
    ZipTestReader reader(bytes);
    EXPECT_EQ(reader.names(),
              (std::vector<std::string>{"images\\2xATF\\AtlasBackground.xml", "sounds\\fx\\Gib.mp3", "one"}));
    EXPECT_EQ(reader.read("images\\2xATF\\AtlasBackground.xml"),
              std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(reader.read("sounds\\fx\\Gib.mp3"), random);
    EXPECT_EQ(reader.read("one"), std::vector<std::uint8_t>{42});
    // Exact names only: neither forward slashes nor another case find an entry.
    EXPECT_FALSE(reader.read("sounds/fx/Gib.mp3").has_value());
    EXPECT_FALSE(reader.read("sounds\\fx\\gib.mp3").has_value());
}

TEST(ZipWriter, SameEntriesGiveTheSameBytes) {
    auto build = [] {
        ZipWriter zip;
        zip.add("a\\b.txt", std::string("hello hello hello hello"));
        zip.add("c.bin", noise(100));
        return zip.finish();
    };
    EXPECT_EQ(build(), build());
}

TEST(ZipWriter, EmptyArchiveIsValid) {
    const auto bytes = ZipWriter().finish();
    // With no entries a ZIP holds just its end-of-central-directory record, 22 bytes without an
    // archive comment.
    EXPECT_EQ(bytes.size(), 22u);
    ZipTestReader reader(bytes);
    EXPECT_TRUE(reader.names().empty());
}

TEST(ZipWriter, RefusesBadNames) {
    ZipWriter zip;
    zip.add("x", std::string("1"));
    EXPECT_THROW(zip.add("x", std::string("2")), std::invalid_argument);
    EXPECT_THROW(zip.add("", std::string("2")), std::invalid_argument);
    // A ZIP name length is a 16-bit field, so 65535 bytes is the limit and 70000 cannot be
    // recorded.
    EXPECT_THROW(zip.add(std::string(70000, 'n'), std::string("2")), std::invalid_argument);
    EXPECT_THROW(zip.methodOf("y"), std::invalid_argument);
}
