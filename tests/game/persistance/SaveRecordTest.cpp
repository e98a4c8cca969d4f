/*
 * Checks the byte layout of the saved record and what the repository does when a record is
 * missing, damaged, unreadable or cannot be written. The encoding tests turn SaveData into bytes
 * and read them back. The repository tests set up a MemorySaveStore, run init before
 * selectProfile(0), then look at the stored bytes, the profile in memory, the log and the notice
 * for the player. Offsets into a record are plain numbers taken from the layout in defaultRecord,
 * so a change of format must be made there and at those offsets together.
 */
#include <gtest/gtest.h>

#include "game/persistance/ByteArray.h"
#include "game/persistance/SaveData.h"
#include "game/persistance/SaveGameRepository.h"
#include "support/MemorySaveStore.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Version 0, profile count 1, new-game flag 1, money 0, score 0, 3 rows and 8 columns fill the
// first 25 bytes; resize adds the 3 * 8 = 24 cleared flags, which gives 49. Spelled out by hand
// and not made with SaveData, so that a change in the encoder shows up as a difference.
Bytes defaultRecord() {
    Bytes b = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 8};
    b.resize(49, 0);
    return b;
}

Bytes encode(const SaveData& data) {
    ByteArray b;
    data.write(b);
    return b.bytes();
}

// Uses the same big-endian order as ByteArray: 500 is 0x000001F4 and becomes 0, 0, 1, 0xF4, and -1
// becomes four 0xFF bytes. It overwrites and never grows b, so at + 3 must lie inside the record.
void putInt(Bytes& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    b[at] = static_cast<std::uint8_t>(u >> 24);
    b[at + 1] = static_cast<std::uint8_t>(u >> 16);
    b[at + 2] = static_cast<std::uint8_t>(u >> 8);
    b[at + 3] = static_cast<std::uint8_t>(u);
}

// Starts the repository as the game does (init, then profile 0) and gives what it logged.
std::string start(SaveGameRepository& repo) {
    // Only init runs inside the capture, so nothing that selectProfile logs is in the returned
    // text. gtest allows one stderr capture at a time, so start must not be called while another
    // is open.
    testing::internal::CaptureStderr();
    repo.init();
    const std::string log = testing::internal::GetCapturedStderr();
    repo.selectProfile(0);
    return log;
}

// The two integers and the boolean take 4 + 4 + 1 = 9 bytes, so the tenth read throws. An integer
// needs all four of its bytes: with three left, readInt throws and gives no partial value. True is
// written as 1, but a stored 7 reads as true as well.
TEST(ByteArrayTest, IntegersAreBigEndianAndReadingPastTheEndThrows) {
    ByteArray b;
    b.writeInt(-2);
    b.writeInt(0x01020304);
    b.writeBoolean(true);
    EXPECT_EQ(b.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 1}));
    // Reading starts again at the first byte. The bytes carry no type marks, so the reads must
    // follow the order of the writes.
    b.rewind();
    EXPECT_EQ(b.readInt(), -2);
    EXPECT_EQ(b.readInt(), 0x01020304);
    EXPECT_TRUE(b.readBoolean());
    EXPECT_THROW(b.readByte(), std::out_of_range);
    ByteArray three(Bytes{1, 2, 3});
    EXPECT_THROW(three.readInt(), std::out_of_range);
    ByteArray anyByte(Bytes{7});
    EXPECT_TRUE(anyByte.readBoolean());
}

// Compares with fixed bytes because a round trip would still pass if write and read changed
// together, while records already stored would no longer fit.
TEST(ProfileDataTest, DefaultRecordIsTheFortyNineBytes) {
    SaveData data;
    data.profiles.push_back(ProfileData::createDefault());
    EXPECT_EQ(encode(data), defaultRecord());
}

TEST(ProfileDataTest, MoneyClampsOnReadAndWrite) {
    struct Case {
        std::int32_t set;
        std::int32_t expected;
    };
    // Both ends of the range 0 to 99999 are allowed: 99999 stays, 100000 comes down by one and -5
    // rises to 0.
    for (const Case& c : {Case{100000, 99999}, Case{-5, 0}, Case{250, 250}, Case{99999, 99999}}) {
        ProfileData p;
        p.setMoney(c.set);
        EXPECT_EQ(p.money(), c.expected) << c.set;
    }
}

TEST(ProfileDataTest, StoredMoneyAboveTheLimitIsReadUnchangedAndClampedOnFirstRead) {
    auto p = ProfileData::createDefault();
    SaveData data;
    data.profiles.push_back(std::move(p));
    Bytes bytes = encode(data);
    putInt(bytes, 9, 123456);  // money of profile 0
    ByteArray b(bytes);
    SaveData read;
    read.read(b);
    ProfileData& profile = *read.profiles[0];
    // The order of these three checks matters: storedMoney shows the raw 123456 only until money()
    // is called, because money() also puts the clamped 99999 back into the profile.
    EXPECT_EQ(profile.storedMoney(), 123456);
    EXPECT_EQ(profile.money(), 99999);
    EXPECT_EQ(profile.storedMoney(), 99999);
    // Encoded after the clamp, so the new bytes hold 99999 and the 123456 is gone from the record
    // too.
    Bytes again = encode(read);
    ByteArray check(again);
    SaveData reread;
    reread.read(check);
    EXPECT_EQ(reread.profiles[0]->storedMoney(), 99999);
}

TEST(ProfileDataTest, UnlockedCountCountsSetFlagsOfTheRow) {
    // The first index is the row. Three flags set in row 1 must leave the count of row 0 at 0.
    auto p = ProfileData::createDefault();
    p->unlocks[1][0] = p->unlocks[1][1] = p->unlocks[1][2] = true;
    EXPECT_EQ(p->getWeaponUpgradeUnlockedCount(1), 3);
    EXPECT_EQ(p->getWeaponUpgradeUnlockedCount(0), 0);
}

TEST(SaveDataTest, TwoProfilesRoundTripWithEveryField) {
    SaveData data;
    data.version = 7;
    data.profiles.push_back(ProfileData::createDefault());
    auto second = ProfileData::createDefault();
    second->isNewGame = false;
    second->setMoney(321);
    second->score = 42;
    // The last flag of the 3 by 8 grid, and so the last byte of the record: the second profile
    // starts at 49, its flags at 49 + 17 = 66, and 66 + 2 * 8 + 7 = 89. A row and column mix-up or
    // a lost last byte would show here.
    second->unlocks[2][7] = true;
    data.profiles.push_back(std::move(second));
    Bytes bytes = encode(data);
    // 8 header bytes, then per profile 1 for the new-game flag, 4 * 4 for money, score, rows and
    // columns, and 24 flags, which makes 41.
    EXPECT_EQ(bytes.size(), 8u + 2 * 41);
    ByteArray b(bytes);
    SaveData read;
    read.read(b);
    ASSERT_EQ(read.profiles.size(), 2u);
    EXPECT_EQ(read.version, 7);
    EXPECT_TRUE(read.profiles[0]->isNewGame);
    EXPECT_FALSE(read.profiles[1]->isNewGame);
    EXPECT_EQ(read.profiles[1]->money(), 321);
    EXPECT_EQ(read.profiles[1]->score, 42);
    EXPECT_TRUE(read.profiles[1]->unlocks[2][7]);
    EXPECT_EQ(read.profiles[1]->getWeaponUpgradeUnlockedCount(2), 1);
}

class SaveGameRepositoryTest : public ::testing::Test {
protected:
    // Must stay declared before repo: members are built in this order and destroyed in reverse, so
    // the store exists for as long as the repository that is given its address.
    MemorySaveStore store;
    SaveGameRepository repo{&store};
};

TEST_F(SaveGameRepositoryTest, FirstRunWritesTheDefaultRecordAndReadsItBack) {
    repo.init();
    repo.selectProfile(0);
    // Asked before the lookup below, since operator[] would itself add an empty entry for a
    // missing key.
    ASSERT_TRUE(store.has("save"));
    EXPECT_EQ(store.values["save"], defaultRecord());
    // One write for the whole start: init stores the default record and selectProfile adds no
    // second write.
    EXPECT_EQ(store.writeCount, 1);
    ProfileData* p = repo.profile();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isNewGame);
    EXPECT_EQ(p->money(), 0);
    EXPECT_EQ(p->score, 0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(p->getWeaponUpgradeUnlockedCount(row), 0);
}

TEST_F(SaveGameRepositoryTest, SecondRunReadsAndWritesNothing) {
    SaveData data;
    auto p = ProfileData::createDefault();
    p->score = 77;
    p->isNewGame = false;
    data.profiles.push_back(std::move(p));
    // Put into the map directly, so writeCount is still 0 when the repository starts and any write
    // it makes would be seen.
    store.values["save"] = encode(data);
    repo.init();
    repo.selectProfile(0);
    EXPECT_EQ(store.writeCount, 0);
    EXPECT_EQ(repo.profile()->score, 77);
    EXPECT_FALSE(repo.profile()->isNewGame);
}

TEST_F(SaveGameRepositoryTest, FreshStartModeDiscardsTheStoredRecord) {
    Bytes stored = defaultRecord();
    putInt(stored, 13, 500);  // score
    store.values["save"] = stored;
    // Has to be set before init, where the stored record is either read or replaced. The score of
    // 500 tells the two apart, as the default record has 0.
    repo.freshStartMode = true;
    repo.init();
    repo.selectProfile(0);
    EXPECT_EQ(repo.profile()->score, 0);
    EXPECT_EQ(store.values["save"], defaultRecord());
}

TEST_F(SaveGameRepositoryTest, PushWritesTheRecordInMemory) {
    repo.init();
    repo.selectProfile(0);
    repo.profile()->isNewGame = false;
    repo.profile()->setMoney(40);
    repo.profile()->score = 9;
    EXPECT_TRUE(repo.push());
    // Starts from the default bytes and changes just the three edited fields, so the comparison
    // also proves that push leaves the rest alone: offset 8 is the new-game flag, 9 the money, 13
    // the score.
    Bytes expected = defaultRecord();
    expected[8] = 0;
    putInt(expected, 9, 40);
    putInt(expected, 13, 9);
    EXPECT_EQ(store.values["save"], expected);
}

TEST_F(SaveGameRepositoryTest, FailedPushIsReportedAndKeepsThePreviousRecord) {
    repo.init();
    repo.selectProfile(0);
    repo.profile()->score = 1234;
    // The first pass refuses the write itself, the second accepts the write and fails the flush.
    // Either one must make push return false and log a failure without the success line.
    for (bool failWrite : {true, false}) {
        store.failWrites = failWrite;
        store.failFlush = !failWrite;
        // A store that cannot flush keeps the old file (it replaces atomically); model that here.
        const Bytes before = store.values["save"];
        testing::internal::CaptureStderr();
        const bool pushed = repo.push();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(pushed);
        EXPECT_NE(log.find("failed"), std::string::npos) << log;
        EXPECT_EQ(log.find("Save data pushed to disk!"), std::string::npos);
        if (failWrite) {
            EXPECT_EQ(store.values["save"], before);
        }
    }
}

// The name also becomes part of the gtest test name, so it must be unique among the cases and use
// only letters, digits and underscores.
struct DamagedCase {
    const char* name;
    Bytes bytes;
};

// Takes b by value and returns the changed copy, so calls can be nested to set two fields, as the
// grid cases do with 17 for the rows and 21 for the columns.
Bytes withInt(Bytes b, std::size_t at, std::int32_t v) {
    putInt(b, at, v);
    return b;
}

Bytes truncated(std::size_t n) {
    Bytes b = defaultRecord();
    b.resize(n);
    return b;
}

// One profile whose grid states 16777216 rows of 1 flag, and every one of those flags: the flags fit in the
// bytes that follow, yet a row made per stated row would take over a gigabyte.
Bytes longThinGrid() {
    // Comparing rows times columns with the bytes left would let this pass, as both are 16777216.
    // The case is there for the limit on the shape of the grid, which must apply before any row is
    // made.
    Bytes b = withInt(withInt(truncated(25), 17, 1 << 24), 21, 1);
    b.resize(b.size() + (std::size_t{1} << 24), 0);
    return b;
}

// gtest finds this by argument type, so it must stay in the namespace of DamagedCase. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedRecordTest : public ::testing::TestWithParam<DamagedCase> {};

// Follows one damaged record through a start: its exact bytes move to another key, the default
// takes its place under the old one, and the player gets a notice. The log must not say that no
// save was found, because a damaged record is not a first run.
TEST_P(DamagedRecordTest, IsKeptUnderAnotherKeyAndTheDefaultIsUsed) {
    MemorySaveStore store;
    const Bytes damaged = GetParam().bytes;
    store.values["save"] = damaged;
    SaveGameRepository repo(&store);
    const std::string log = start(repo);
    ASSERT_NE(repo.profile(), nullptr);
    EXPECT_TRUE(repo.profile()->isNewGame);
    EXPECT_EQ(repo.profile()->unlocks.size(), 3u);
    EXPECT_EQ(store.values["save"], defaultRecord());
    ASSERT_TRUE(store.has("save.damaged"));
    EXPECT_EQ(store.values["save.damaged"], damaged);
    EXPECT_EQ(repo.damagedKey(), "save.damaged");
    EXPECT_NE(log.find("damaged"), std::string::npos) << log;
    EXPECT_NE(log.find("The damaged save data was set aside"), std::string::npos) << log;
    EXPECT_EQ(log.find("No save found"), std::string::npos) << log;
    EXPECT_EQ(repo.takeNotice(), SaveGameRepository::NOTICE_SET_ASIDE);
}

// Empty is a key that exists with no bytes, which counts as damage and not as a first run.
// TruncatedFlags keeps 40 - 25 = 15 of 24 flags. FourRows asks for 32 flags where 24 follow, while
// TwoRows and SevenColumns ask for 16 and 21 and would leave bytes over. In HugeDimensions 65536 *
// 65536 is 2 to the power 32, which wraps to 0 in 32 bits, so a product taken in that width would
// look like an empty grid.
INSTANTIATE_TEST_SUITE_P(
    SaveGameRepository, DamagedRecordTest,
    ::testing::Values(DamagedCase{"Empty", {}}, DamagedCase{"HeaderOnly", truncated(6)},
                      DamagedCase{"TruncatedFlags", truncated(40)},
                      DamagedCase{"ProfileCountBeyondEnd", withInt(defaultRecord(), 4, 2)},
                      DamagedCase{"HugeProfileCount", withInt(defaultRecord(), 4, 0x7FFFFFFF)},
                      DamagedCase{"NegativeProfileCount", withInt(defaultRecord(), 4, -1)},
                      DamagedCase{"NoProfile", withInt(truncated(8), 4, 0)},
                      DamagedCase{"FourRows", withInt(defaultRecord(), 17, 4)},
                      DamagedCase{"TwoRows", withInt(defaultRecord(), 17, 2)},
                      DamagedCase{"SevenColumns", withInt(defaultRecord(), 21, 7)},
                      DamagedCase{"HugeDimensions",
                                  withInt(withInt(defaultRecord(), 17, 0x10000), 21, 0x10000)},
                      DamagedCase{"NegativeRows", withInt(defaultRecord(), 17, -3)},
                      // 25 bytes whose grid has one side of 0 and the other of 2147483647: no flags
                      // follow, yet reading them would make a row (or one enormous row) per stated side.
                      DamagedCase{"MaxRowsNoColumns", {0, 0, 0, 0, 0,    0,    0,    1,    1, 0, 0, 0, 0,
                                                       0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
                      DamagedCase{"NoRowsMaxColumns", {0, 0, 0, 0, 0, 0, 0, 1, 1,    0,    0,    0,   0,
                                                       0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}},
                      DamagedCase{"ThreeRowsNoColumns", withInt(withInt(truncated(25), 17, 3), 21, 0)},
                      DamagedCase{"LongThinGrid", longThinGrid()}),
    [](const auto& info) { return std::string(info.param.name); });

// Two bytes cannot hold the 8-byte header, so the record is damaged. The key for the copy is
// already taken, so the new copy goes under the same key with .2 added and both survive.
TEST(SaveGameRepositoryDamageTest, AnEarlierDamagedCopyIsNotOverwritten) {
    MemorySaveStore store;
    store.values["save.damaged"] = {1, 2, 3};
    store.values["save"] = {9, 9};
    SaveGameRepository repo(&store);
    start(repo);
    EXPECT_EQ(store.values["save.damaged"], (Bytes{1, 2, 3}));
    EXPECT_EQ(store.values["save.damaged.2"], (Bytes{9, 9}));
}

// With the copy refused, the record under its own key is the only one left, so the default may be
// used in memory but must not be written over it. No trouble is set here, so the expected line
// depends on what MemorySaveStore reports by itself.
TEST(SaveGameRepositoryDamageTest, WhenTheCopyCannotBeKeptTheDamagedRecordStaysInPlace) {
    MemorySaveStore store;
    store.values["save"] = {9, 9};
    store.failWrites = true;
    SaveGameRepository repo(&store);
    start(repo);
    EXPECT_EQ(store.values["save"], (Bytes{9, 9}));
    ASSERT_NE(repo.profile(), nullptr);
    EXPECT_TRUE(repo.profile()->isNewGame);
    EXPECT_EQ(repo.takeNotice(), "PROGRESS CANNOT BE SAVED: THE DISK IS FULL");
}

// Save trouble told to the player: one plain line per trouble, kept until a screen takes it.
class SaveNoticeTest : public SaveGameRepositoryTest {
protected:
    // Starts on a working store, so the default record is written and no notice is waiting when a
    // test begins.
    void SetUp() override {
        repo.init();
        repo.selectProfile(0);
    }
    // A push that the store refuses for this trouble.
    bool pushFailing(SaveTrouble trouble) {
        // The capture only keeps the expected error lines out of the test output. The failure is
        // switched off again before returning, so a plain repo.push() afterwards succeeds, even
        // though the trouble value stays set.
        store.failWrites = true;
        store.trouble = trouble;
        testing::internal::CaptureStderr();
        const bool pushed = repo.push();
        testing::internal::GetCapturedStderr();
        store.failWrites = false;
        return pushed;
    }
};

TEST_F(SaveNoticeTest, AFailedPushTellsWhyInOneLine) {
    const struct {
        SaveTrouble trouble;
        const char* line;
    } cases[] = {
        {SaveTrouble::DiskFull, "PROGRESS CANNOT BE SAVED: THE DISK IS FULL"},
        {SaveTrouble::ReadOnly, "PROGRESS CANNOT BE SAVED: THE DISK IS READ-ONLY"},
        {SaveTrouble::NotAllowed, "PROGRESS CANNOT BE SAVED: WRITING IS NOT ALLOWED"},
        {SaveTrouble::FileSizeLimit, "PROGRESS CANNOT BE SAVED: A FILE SIZE LIMIT IS SET"},
        {SaveTrouble::NoDataFolder, "PROGRESS CANNOT BE SAVED: THERE IS NO DATA FOLDER"},
        {SaveTrouble::NotAFile, "PROGRESS CANNOT BE SAVED: ITS PLACE IS TAKEN"},
        {SaveTrouble::Failed, "PROGRESS CANNOT BE SAVED: WRITING FAILED"},
    };
    EXPECT_EQ(repo.pendingNotice(), "") << "a good start tells nothing";
    // All the cases share one repository, which works because each trouble differs from the one
    // before; a repeated one would give no new line. pendingNotice looks without removing,
    // takeNotice removes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(pushFailing(c.trouble));
        EXPECT_EQ(repo.pendingNotice(), c.line);
        EXPECT_EQ(repo.takeNotice(), c.line);
        EXPECT_EQ(repo.takeNotice(), "") << "shown once";
    }
}

TEST_F(SaveNoticeTest, TheSameTroubleIsToldOnceAndANewOneOrOneAfterASuccessfulPushAgain) {
    EXPECT_FALSE(pushFailing(SaveTrouble::DiskFull));
    EXPECT_NE(repo.takeNotice(), "");
    EXPECT_FALSE(pushFailing(SaveTrouble::DiskFull));
    EXPECT_EQ(repo.pendingNotice(), "") << "still the disk that the player was told of";

    EXPECT_FALSE(pushFailing(SaveTrouble::ReadOnly));
    EXPECT_EQ(repo.takeNotice(), "PROGRESS CANNOT BE SAVED: THE DISK IS READ-ONLY");

    // The success makes the repository forget which trouble was told. Without it the next ReadOnly
    // failure would be a repeat and stay silent.
    EXPECT_TRUE(repo.push());
    EXPECT_FALSE(pushFailing(SaveTrouble::ReadOnly));
    EXPECT_EQ(repo.takeNotice(), "PROGRESS CANNOT BE SAVED: THE DISK IS READ-ONLY") << "new since saving worked";
}

TEST_F(SaveNoticeTest, ASuccessfulPushClearsACannotBeSavedLineNotShownYetButNotTheSetAsideOne) {
    EXPECT_FALSE(pushFailing(SaveTrouble::DiskFull));
    EXPECT_TRUE(repo.push());
    EXPECT_EQ(repo.pendingNotice(), "");

    // A second store and repository, since a set-aside notice comes only from starting on a
    // damaged record. It tells of something that has already happened, so a later successful push
    // does not make it untrue.
    MemorySaveStore damagedStore;
    damagedStore.values["save"] = {9, 9};
    SaveGameRepository damaged(&damagedStore);
    start(damaged);
    EXPECT_TRUE(damaged.push());
    EXPECT_EQ(damaged.takeNotice(), SaveGameRepository::NOTICE_SET_ASIDE);
}

// A stored record that the store cannot hand over: far too large, it is moved aside unread; anything else
// is left where it is, and the game plays with the default record in memory.
TEST(SaveGameRepositoryStartTest, ARecordTheStoreCannotReadIsMovedAsideOnlyWhenTooLargeAndIsTold) {
    const struct {
        SaveTrouble trouble;
        bool movedAside;
        const char* line;
    } cases[] = {
        {SaveTrouble::TooLarge, true, SaveGameRepository::NOTICE_SET_ASIDE},
        {SaveTrouble::NotAFile, false, "PROGRESS CANNOT BE SAVED: ITS PLACE IS TAKEN"},
        {SaveTrouble::NotAllowed, false, SaveGameRepository::NOTICE_UNREADABLE},
        {SaveTrouble::Failed, false, SaveGameRepository::NOTICE_UNREADABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MemorySaveStore store;
        const Bytes stored = withInt(defaultRecord(), 13, 500);
        store.values["save"] = stored;
        // Reads fail but writes work, so the move to the other key has to succeed without the
        // repository reading the record.
        store.failReads = true;
        store.trouble = c.trouble;
        SaveGameRepository repo(&store);
        start(repo);
        ASSERT_NE(repo.profile(), nullptr);
        EXPECT_EQ(repo.profile()->score, 0) << "the default record";
        // Counted before any lookup by key, because operator[] would create the entry whose
        // absence is checked. The score of 500 in the stored bytes keeps them distinct from the
        // default record.
        EXPECT_EQ(store.values.count("save.damaged"), c.movedAside ? 1u : 0u);
        if (c.movedAside)
            EXPECT_EQ(store.values["save.damaged"], stored);
        else
            EXPECT_EQ(store.values["save"], stored) << "left where it is";
        EXPECT_EQ(repo.takeNotice(), c.line);
    }
}

// No record exists and none can be made, yet the start must still give a usable profile. The
// reason reaches the player as a notice at once, before any push is tried.
TEST(SaveGameRepositoryStartTest, AFirstRunThatCannotWriteTheDefaultRecordPlaysWithItInMemoryAndTellsWhy) {
    MemorySaveStore store;
    store.failWrites = true;
    store.trouble = SaveTrouble::ReadOnly;
    SaveGameRepository repo(&store);
    const std::string log = start(repo);
    ASSERT_NE(repo.profile(), nullptr);
    EXPECT_TRUE(repo.profile()->isNewGame);
    EXPECT_NE(log.find("playing with default save data"), std::string::npos) << log;
    EXPECT_EQ(repo.takeNotice(), "PROGRESS CANNOT BE SAVED: THE DISK IS READ-ONLY");
}

}  // namespace
