#include <gtest/gtest.h>

#include <map>

#include "framework/assets/loader/ZipAssetLoader.h"

namespace {

ByteList bytesOf(const std::string& s) {
    return ByteList(s.begin(), s.end());
}

class MemoryArchive : public IAssetArchive {
public:
    explicit MemoryArchive(std::map<std::string, ByteList> entries, bool* closed)
        : _entries(std::move(entries)), _closed(closed) {}
    std::optional<ByteList> entry(const std::string& name) override {
        auto it = _entries.find(name);
        if (it == _entries.end())
            return std::nullopt;
        return it->second;
    }
    void close() override { *_closed = true; }

private:
    std::map<std::string, ByteList> _entries;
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
};

class ZipAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        LaterAsset::waiting.clear();
        loader.bindAssetTypeToAsset<Asset>("Default");
        loader.bindAssetTypeToAsset<LaterAsset>("Later");
    }
    void open(std::map<std::string, ByteList> entries) {
        loader.init(std::make_unique<MemoryArchive>(std::move(entries), &closed));
    }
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
    const std::string log = loadCapturingLog(
        {{"A", {"a.txt"}, "Default"}, {"B", {"b.txt"}, "Later"}, {"C", {"c.txt"}, "Default"}});
    EXPECT_NE(log.find("Attempting to load...a.txt"), std::string::npos);
    // C is not made while B is still loading.
    EXPECT_EQ(loader.list().size(), 2u);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_FALSE(closed);
    ASSERT_EQ(LaterAsset::waiting.size(), 1u);
    testing::internal::CaptureStderr();
    LaterAsset::waiting[0]->complete();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(loader.hasArchive());
    ASSERT_EQ(loader.list().size(), 3u);
    EXPECT_EQ(*loader.getAsset("C")->text(), "C");
    EXPECT_EQ(loader.getAsset("Z"), nullptr);
    EXPECT_EQ(loader.getAtlas("A"), nullptr);  // a text is no atlas
}

TEST_F(ZipAssetLoaderTest, EmptyListCompletesAtOnceAndClosesTheArchive) {
    open({});
    loadCapturingLog({});
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(closed);
}

TEST_F(ZipAssetLoaderTest, ALaterAssetOfTheSameIdTakesTheIdOver) {
    open({{"1", bytesOf("one")}, {"2", bytesOf("two")}});
    loadCapturingLog({{"X", {"1"}, "Default"}, {"X", {"2"}, "Default"}});
    EXPECT_EQ(loader.list().size(), 2u);
    EXPECT_EQ(*loader.getAsset("X")->text(), "two");
}

struct LoadFault {
    const char* name;
    std::vector<AssetData> list;
    const char* message;
};

class LoadFaultTest : public ZipAssetLoaderTest, public ::testing::WithParamInterface<LoadFault> {};

TEST_P(LoadFaultTest, StopsForGoodWithOneLineNamingTheAsset) {
    open({{"a.txt", bytesOf("A")}, {"empty.txt", {}}});
    const std::string log = loadCapturingLog(GetParam().list);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_NE(loader.failure().find(GetParam().message), std::string::npos) << loader.failure();
    EXPECT_NE(log.find(loader.failure()), std::string::npos);
    // Nothing after the fault is made.
    EXPECT_EQ(loader.getAsset("After"), nullptr);
}

void PrintTo(const LoadFault& c, std::ostream* os) {
    *os << c.name;
}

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

TEST_F(ZipAssetLoaderTest, ALaterBindingReplacesTheEarlierOne) {
    loader.bindAssetTypeToAsset<Asset>("JSON");
    loader.bindAssetTypeToAsset<LaterAsset>("JSON");
    open({{"a.json", bytesOf("{}")}});
    loadCapturingLog({{"J", {"a.json"}, "JSON"}});
    EXPECT_EQ(LaterAsset::waiting.size(), 1u);
}

}  // namespace
