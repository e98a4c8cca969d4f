/*
 * Checks the list, dictionary, string and field-copying helpers by feeding small literal inputs
 * and comparing whole results. Several helpers take an output list from the caller, and the tests
 * pin down whether that list is emptied first or appended to. FolderRecord supplies the table of
 * named setters through which string values reach typed fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/utility/ClassHelper.h"
#include "framework/utility/DictionaryHelper.h"
#include "framework/utility/Functional.h"
#include "framework/utility/StringHelper.h"

namespace {

TEST(FunctionalTest, ForEachVisitsInIndexOrder) {
    std::vector<int> seen;
    Functional::forEach(std::vector<int>{3, 1, 2}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
}

// The stale 99 and 98 must be gone afterwards, and the returned reference must be the caller's own
// list, so calls can be chained without a copy.
TEST(FunctionalTest, FilterIntoAGivenListEmptiesItFirst) {
    std::vector<int> items{1, 2, 3, 4, 5};
    std::vector<int> out{99, 98};
    auto& result = Functional::filter(
        items, [](int v) { return v % 2 == 1; }, out);
    EXPECT_EQ(&result, &out);
    EXPECT_EQ(out, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Functional::filter(items, [](int v) { return v > 3; }), (std::vector<int>{4, 5}));
}

TEST(FunctionalTest, MapAndConcatAll) {
    std::vector<int> items{1, 2};
    EXPECT_EQ(Functional::map(items, [](int v) { return std::to_string(v * 10); }),
              (std::vector<std::string>{"10", "20"}));
    std::vector<int> out{7};
    Functional::map(
        items, [](int v) { return v + 1; }, out);
    EXPECT_EQ(out, (std::vector<int>{2, 3}));
    std::vector<std::vector<int>> lists{{1, 2}, {}, {3}};
    EXPECT_EQ(Functional::concatAll(lists), (std::vector<int>{1, 2, 3}));
}

TEST(FunctionalTest, AggregateSumsFromZero) {
    EXPECT_EQ(Functional::aggregate(std::vector<double>{}, [](double v) { return v; }), 0);
    // The halves are summed as 0.5 + 1 + 1.5 = 3. A running total of the element type int would
    // truncate after each step and end at 2.
    EXPECT_EQ(Functional::aggregate(std::vector<int>{1, 2, 3}, [](int v) { return v * 0.5; }), 3);
    bool flags[] = {true, false, true};
    EXPECT_EQ(Functional::aggregate(flags, [](bool f) { return f ? 1 : 0; }), 2);
}

TEST(DictionaryHelperTest, LengthValuesAndClear) {
    std::unordered_map<std::string, int> map{{"a", 1}, {"b", 2}};
    EXPECT_EQ(DictionaryHelper::getLength(map), 2);
    std::vector<int> values = DictionaryHelper::toArray(map);
    // An unordered_map has no defined iteration order, so the values are sorted before comparing.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    DictionaryHelper::clear(map);
    EXPECT_EQ(DictionaryHelper::getLength(map), 0);
}

TEST(StringHelperTest, IndexPatternAppendsNumberedNames) {
    // Both bounds are inclusive, so 0 to 15 gives 16 names.
    std::vector<std::string> frames = StringHelper::getIndexPatternFromSuffix("ZombieFeetWalk", 0, 15);
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_EQ(frames.front(), "ZombieFeetWalk0");
    EXPECT_EQ(frames.back(), "ZombieFeetWalk15");
    std::vector<std::string> result{"keep"};
    // Unlike filter and map, this overload appends: "keep" stays in front of the new names.
    StringHelper::getIndexPatternFromSuffix("F", 8, 10, result);
    EXPECT_EQ(result, (std::vector<std::string>{"keep", "F8", "F9", "F10"}));
    // A last index below the first gives an empty range, so the list keeps its four entries.
    StringHelper::getIndexPatternFromSuffix("F", 3, 2, result);
    EXPECT_EQ(result.size(), 4u);
}

struct FolderRecord {
    std::string name;
    double scale = 1;
    // The table is built on the first call and shared by later ones. Each setter converts from
    // text itself, so a new field needs an entry here to be reachable by name.
    static const NamedFieldSetters<FolderRecord, std::string>& fieldSetters() {
        static const NamedFieldSetters<FolderRecord, std::string> setters{
            {"name", [](FolderRecord& r, const std::string& v) { r.name = v; }},
            {"scale", [](FolderRecord& r, const std::string& v) { r.scale = std::stod(v); }}};
        return setters;
    }
};

TEST(ClassHelperTest, CopyFromToSetsFieldsByNameAndRefusesUnknownNames) {
    FolderRecord record;
    ClassHelper::copyFromTo(std::map<std::string, std::string>{{"name", "2x"}, {"scale", "0.5"}}, record);
    EXPECT_EQ(record.name, "2x");
    EXPECT_EQ(record.scale, 0.5);
    EXPECT_THROW(ClassHelper::copyFromTo(std::map<std::string, std::string>{{"colour", "red"}}, record),
                 std::runtime_error);
}

}  // namespace
