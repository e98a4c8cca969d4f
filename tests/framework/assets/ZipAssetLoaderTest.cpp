#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>

#include "platform/runtime/WorkerPool.h"

#include "framework/assets/loader/ZipAssetLoader.h"

namespace {

ByteList bytesOf(const std::string& s) {
    return ByteList(s.begin(), s.end());
}

// Serves entries from a map. The loader takes ownership of the archive, so closing is reported
// through a flag that the test keeps for itself.
class MemoryArchive : public IAssetArchive {
public:
    explicit MemoryArchive(std::map<std::string, ByteList> entries, bool* closed)
        : _entries(std::move(entries)), _closed(closed) {}
    // An absent name gives nullopt, while a present entry without bytes gives an empty list. The
    // fault tests need that difference, because the loader reports the two cases with different
    // messages.
    std::optional<ByteList> entry(const std::string& name) override {
        auto it = _entries.find(name);
        if (it == _entries.end())
            return std::nullopt;
        return it->second;
    }
    void close() override { *_closed = true; }

private:
    std::map<std::string, ByteList> _entries;
    // Not owned: it points at a bool of the caller, which has to be alive whenever close() runs.
    bool* _closed;
};

// A kind that completes only when the test says so.
class LaterAsset : public Asset {
public:
    using Asset::Asset;
    static inline std::vector<LaterAsset*> waiting;
    void load(std::function<void()> onLoaded) override {
        _onLoaded = std::move(onLoaded);
        waiting.push_back(this);
    }
    void complete() {
        _instance = std::string("done");
        _onLoaded();
    }
    // What a decoder reporting in a later frame does with an image it cannot read.
    void refuse(const std::string& why) { reportFailure(why); }
};

class ZipAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives a test, so without this the counts would include assets of an earlier
        // loader.
        LaterAsset::waiting.clear();
        loader.bindAssetTypeToAsset<Asset>("Default");
        loader.bindAssetTypeToAsset<LaterAsset>("Later");
    }
    void open(std::map<std::string, ByteList> entries) {
        loader.init(std::make_unique<MemoryArchive>(std::move(entries), &closed));
    }
    // Returns what was logged up to the moment load() returns. If an asset is still waiting then,
    // later output is not in this text, which is why the first test captures again around
    // complete().
    std::string loadCapturingLog(std::vector<AssetData> list) {
        testing::internal::CaptureStderr();
        loader.load(std::move(list), [this](IAssetRepository&) { ++loadedCalls; });
        return testing::internal::GetCapturedStderr();
    }
    ZipAssetLoader loader;
    bool closed = false;
    int loadedCalls = 0;
};

TEST_F(ZipAssetLoaderTest, LoadsOneAfterAnotherAndClosesTheArchiveAtTheEnd) {
    open({{"a.txt", bytesOf("A")}, {"b.txt", bytesOf("B")}, {"c.txt", bytesOf("C")}});
    // A completes within load(), B is bound to LaterAsset and waits, so the call returns with two
    // assets listed: A and the unfinished B.
    const std::string log = loadCapturingLog(
        {{"A", {"a.txt"}, "Default"}, {"B", {"b.txt"}, "Later"}, {"C", {"c.txt"}, "Default"}});
    EXPECT_NE(log.find("Attempting to load...a.txt"), std::string::npos);
    // C is not made while B is still loading.
    EXPECT_EQ(loader.list().size(), 2u);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_FALSE(closed);
    ASSERT_EQ(LaterAsset::waiting.size(), 1u);
    testing::internal::CaptureStderr();
    // Resumes the load from inside this call: C is made, the loaded callback runs once and the
    // archive is closed, so the checks can follow without any waiting.
    LaterAsset::waiting[0]->complete();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(loader.hasArchive());
    ASSERT_EQ(loader.list().size(), 3u);
    EXPECT_EQ(*loader.getAsset("C")->text(), "C");
    // An unknown id gives null, not an exception.
    EXPECT_EQ(loader.getAsset("Z"), nullptr);
    EXPECT_EQ(loader.getAtlas("A"), nullptr);  // a text is no atlas
}

TEST_F(ZipAssetLoaderTest, EmptyListCompletesAtOnceAndClosesTheArchive) {
    open({});
    // With no asset to wait for, the loaded callback has to run before load() returns.
    loadCapturingLog({});
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(closed);
}

TEST_F(ZipAssetLoaderTest, ALaterAssetOfTheSameIdTakesTheIdOver) {
    open({{"1", bytesOf("one")}, {"2", bytesOf("two")}});
    loadCapturingLog({{"X", {"1"}, "Default"}, {"X", {"2"}, "Default"}});
    // The first X stays in the list although its id now leads to the second, so the list counts 2
    // while getAsset("X") gives "two".
    EXPECT_EQ(loader.list().size(), 2u);
    EXPECT_EQ(*loader.getAsset("X")->text(), "two");
}

struct LoadFault {
    const char* name;
    std::vector<AssetData> list;
    // A part of the expected failure text, not the whole: it is searched for with find(), so the
    // words before it are left open here.
    const char* message;
};

// The base fixture is a plain Test, so the parameter interface is added beside it. That lets these
// cases reuse the same loader, bindings and helpers.
class LoadFaultTest : public ZipAssetLoaderTest, public ::testing::WithParamInterface<LoadFault> {};

TEST_P(LoadFaultTest, StopsForGoodWithOneLineNamingTheAsset) {
    std::vector<std::string> told;
    loader.setFailureListener([&told](const std::string& failure) { told.push_back(failure); });
    open({{"a.txt", bytesOf("A")}, {"empty.txt", {}}});
    const std::string log = loadCapturingLog(GetParam().list);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_NE(loader.failure().find(GetParam().message), std::string::npos) << loader.failure();
    EXPECT_NE(log.find(loader.failure()), std::string::npos);
    EXPECT_EQ(told, std::vector<std::string>{loader.failure()});
    // Nothing after the fault is made.
    EXPECT_EQ(loader.getAsset("After"), nullptr);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadFault. Failed cases are then shown by name.
void PrintTo(const LoadFault& c, std::ostream* os) {
    *os << c.name;
}

// Each case's name becomes part of its test's name, so it must be unique and free of spaces. Each
// list ends with a loadable "After", which shows whether the load went on past the fault.
INSTANTIATE_TEST_SUITE_P(
    ZipAssetLoader, LoadFaultTest,
    ::testing::Values(LoadFault{"MissingEntry",
                                {{"A", {"a.txt"}, "Default"},
                                 {"B", {"nope.txt"}, "Default"},
                                 {"After", {"a.txt"}, "Default"}},
                                "asset \"B\", entry nope.txt: the archive has no such entry"},
                      LoadFault{"EmptyEntry",
                                {{"E", {"empty.txt"}, "Default"}, {"After", {"a.txt"}, "Default"}},
                                "asset \"E\", entry empty.txt: the entry is empty"},
                      LoadFault{"UnboundType",
                                {{"U", {"a.txt"}, "Movie"}, {"After", {"a.txt"}, "Default"}},
                                "asset \"U\": no asset kind is bound to its type \"Movie\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A kind that gives up after load() returned (an image refused by the decoder a frame later) stops the
// loading just as a fault found at once: one line, the failure listener told, nothing after it made.
TEST_F(ZipAssetLoaderTest, AnAssetRefusedLaterStopsTheLoadingAndTellsTheListener) {
    std::vector<std::string> told;
    loader.setFailureListener([&told](const std::string& failure) { told.push_back(failure); });
    open({{"a.txt", bytesOf("A")}, {"b.txt", bytesOf("B")}});
    loadCapturingLog({{"B", {"b.txt"}, "Later"}, {"After", {"a.txt"}, "Default"}});
    ASSERT_EQ(LaterAsset::waiting.size(), 1u);
    EXPECT_TRUE(told.empty());
    testing::internal::CaptureStderr();
    LaterAsset::waiting[0]->refuse("Asset loading stopped: the image b.txt of asset \"B\" cannot be decoded");
    LaterAsset::waiting[0]->refuse("a second report");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader.failure(), "Asset loading stopped: the image b.txt of asset \"B\" cannot be decoded");
    EXPECT_EQ(told, std::vector<std::string>{loader.failure()});
    EXPECT_EQ(log, loader.failure() + "\n");
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_EQ(loader.getAsset("After"), nullptr);
}

TEST_F(ZipAssetLoaderTest, ALaterBindingReplacesTheEarlierOne) {
    loader.bindAssetTypeToAsset<Asset>("JSON");
    loader.bindAssetTypeToAsset<LaterAsset>("JSON");
    open({{"a.json", bytesOf("{}")}});
    loadCapturingLog({{"J", {"a.json"}, "JSON"}});
    // Only LaterAsset enters itself in this list, so one entry proves that the second binding was
    // used.
    EXPECT_EQ(LaterAsset::waiting.size(), 1u);
}

// A kind with work ahead: it notes the thread its preparation ran on and what it prepared; an entry
// that says "refuse" makes the preparation throw.
class PreparedAsset : public Asset {
public:
    using Asset::Asset;
    // Static because it may run before its asset exists or on another thread; it works from its
    // arguments alone. Only the first entry is looked at, so P2 with entries c and d becomes "C".
    static std::any prepare(const AssetData& data, std::vector<ByteList>& bytes) {
        if (bytes[0] == bytesOf("refuse")) {
            throw std::runtime_error("the data of " + data.id + " is refused");
        }
        // The std::any must hold exactly a pair of thread id and std::string, because load() casts
        // to that type and any_cast throws on any other.
        return std::make_pair(std::this_thread::get_id(), std::string(bytes[0].begin(), bytes[0].end()));
    }
    void load(std::function<void()> onLoaded) override {
        std::pair<std::thread::id, std::string> prepared;
        // Uses the result prepared ahead if there is one. Otherwise the same function runs here,
        // on the loading thread, so both ways give the same value and differ only in preparedOn.
        if (!takePrepared(prepared)) {
            prepared = std::any_cast<std::pair<std::thread::id, std::string>>(prepare(_data, _bytes));
        }
        preparedOn = prepared.first;
        _instance = prepared.second;
        onLoaded();
    }
    std::thread::id preparedOn;
};

// The same lists loaded with and without reading ahead on worker threads: the same log, line for line,
// the same assets, the same fault.
struct ReadAheadRun {
    std::string log;
    std::string failure;
    // One "id=text" per asset, in the order of the loader's list, such as "P1=B".
    std::vector<std::string> made;
    // Filled for PreparedAsset alone, so its size can be smaller than that of made.
    std::vector<std::thread::id> preparedOn;
};

// Runs one list through a fresh loader and gathers what can be compared. The results are read as
// soon as load() returns, so the list may hold only kinds that complete within it, not LaterAsset.
ReadAheadRun loadWith(bool workers, std::vector<AssetData> list) {
    // Static, so the calls share one pool and it outlives the loader of each call.
    static platform::WorkerPool pool(3);
    ZipAssetLoader loader;
    loader.bindAssetTypeToAsset<Asset>("Default");
    loader.bindAssetTypeToAsset<PreparedAsset>("Prepared");
    if (workers) {
        loader.prepareAhead(&pool, 2);
    }
    bool closed = false;
    loader.init(std::make_unique<MemoryArchive>(std::map<std::string, ByteList>{{"a", bytesOf("A")},
                                                                                {"b", bytesOf("B")},
                                                                                {"c", bytesOf("C")},
                                                                                {"d", bytesOf("D")},
                                                                                {"no", bytesOf("refuse")},
                                                                                {"empty", {}}},
                                                &closed));
    ReadAheadRun run;
    testing::internal::CaptureStderr();
    loader.load(std::move(list), [](IAssetRepository&) {});
    run.log = testing::internal::GetCapturedStderr();
    run.failure = loader.failure();
    for (const auto& asset : loader.list()) {
        run.made.push_back(asset->data().id + "=" + (asset->text() ? *asset->text() : std::string("?")));
        if (auto* prepared = dynamic_cast<PreparedAsset*>(asset.get())) {
            run.preparedOn.push_back(prepared->preparedOn);
        }
    }
    // The archive must be closed after a full load and still open after a fault.
    EXPECT_EQ(closed, run.failure.empty());
    return run;
}

TEST(ReadAhead, GivesTheSameLoadingAsOneThreadAndPreparesOnTheWorkers) {
    const std::vector<AssetData> list = {{"T", {"a"}, "Default"},
                                         {"P1", {"b"}, "Prepared"},
                                         {"P2", {"c", "d"}, "Prepared"},
                                         {"P3", {"d"}, "Prepared"},
                                         {"U", {"a"}, "Default"}};
    const ReadAheadRun alone = loadWith(false, list);
    const ReadAheadRun ahead = loadWith(true, list);
    EXPECT_EQ(ahead.log, alone.log);
    EXPECT_EQ(ahead.made, alone.made);
    EXPECT_TRUE(ahead.failure.empty()) << ahead.failure;
    // P1, P2 and P3 are the prepared ones; T and U are of the default kind and leave no thread id.
    ASSERT_EQ(ahead.preparedOn.size(), 3u);
    for (std::thread::id id : ahead.preparedOn) {
        // None of the three may have been prepared on the test's own thread, which is the one that
        // called load().
        EXPECT_NE(id, std::this_thread::get_id());
    }
    for (std::thread::id id : alone.preparedOn) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST(ReadAhead, AFaultFoundAheadIsReportedInItsTurnWithTheSameLine) {
    struct Case {
        const char* name;
        std::vector<AssetData> list;
        const char* message;
    };
    const Case cases[] = {
        {"missing entry",
         {{"P1", {"a"}, "Prepared"}, {"P2", {"b", "nope"}, "Prepared"}, {"After", {"c"}, "Prepared"}},
         "Asset loading stopped at asset \"P2\", entry nope: the archive has no such entry"},
        {"empty entry",
         {{"P1", {"a"}, "Prepared"}, {"P2", {"empty"}, "Prepared"}, {"After", {"c"}, "Prepared"}},
         "Asset loading stopped at asset \"P2\", entry empty: the entry is empty"},
        {"refused data",
         {{"P1", {"a"}, "Prepared"}, {"P2", {"no"}, "Prepared"}, {"After", {"c"}, "Prepared"}},
         "Asset loading stopped at asset \"P2\": the data of P2 is refused"},
    };
    for (const Case& c : cases) {
        const ReadAheadRun alone = loadWith(false, c.list);
        const ReadAheadRun ahead = loadWith(true, c.list);
        EXPECT_EQ(ahead.failure, c.message) << c.name;
        EXPECT_EQ(alone.failure, c.message) << c.name;
        EXPECT_EQ(ahead.log, alone.log) << c.name;
        EXPECT_EQ(ahead.made, alone.made) << c.name;
        // P1 comes before the fault and reads entry a, whose text is "A", so it must be made in
        // both runs.
        EXPECT_EQ(ahead.made.front(), "P1=A") << c.name;
        // "After" may be read ahead, but no trace of it may reach the log.
        EXPECT_EQ(ahead.log.find("After"), std::string::npos) << c.name;
        // One line for the fault, after the loading of what came before it.
        EXPECT_EQ(ahead.log.find(c.message), ahead.log.rfind(c.message)) << c.name;
        EXPECT_GT(ahead.log.find(c.message), ahead.log.find("Attempting to load...a")) << c.name;
    }
}

}  // namespace
