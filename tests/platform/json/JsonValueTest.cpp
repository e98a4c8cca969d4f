/*
 * Parses JSON text into JsonValue trees, builds others by hand, and checks kinds, member order,
 * limits and dumped text. Valid documents are read back through the accessors, while the refused
 * ones run through one parameterized test that looks for a fragment of the JsonError message. The
 * nested helper makes text of an exact depth for both sides of the nesting limit, and keysOf
 * reduces an object to its keys so that order can be compared.
 */
#include "platform/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::JsonError;
using platform::JsonValue;

namespace {

// Takes the keys in the order members() gives them, so comparing the result checks order as well
// as content.
std::vector<std::string> keysOf(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.members()) {
        keys.push_back(member.key);
    }
    return keys;
}

TEST(JsonValue, ParsesEveryKindAndKeepsTheDocumentOrder) {
    // "big" is 2^64 - 1: it would fit an unsigned 64-bit integer, yet it is expected to come out
    // as a real.
    const JsonValue v = JsonValue::parse(
        R"({"zeta": [1, 2.5, "three", true, null], "alpha": {"b": 1, "a": 2}, "big": 18446744073709551615})");
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"zeta", "alpha", "big"}));
    const JsonValue& list = *v.find("zeta");
    // Stops the test on a wrong count, since the lines below index up to element 4.
    ASSERT_EQ(list.elements().size(), 5u);
    EXPECT_EQ(list.elements()[0].kind(), JsonValue::Kind::Integer);
    EXPECT_DOUBLE_EQ(list.elements()[0].number(), 1);
    EXPECT_EQ(list.elements()[1].kind(), JsonValue::Kind::Real);
    EXPECT_DOUBLE_EQ(list.elements()[1].number(), 2.5);
    EXPECT_EQ(list.elements()[2].text(), "three");
    EXPECT_TRUE(list.elements()[3].boolean());
    EXPECT_TRUE(list.elements()[4].isNull());
    EXPECT_EQ(keysOf(*v.find("alpha")), (std::vector<std::string>{"b", "a"}));
    // Beyond the whole numbers it keeps exactly: a real.
    EXPECT_EQ(v.find("big")->kind(), JsonValue::Kind::Real);
    EXPECT_EQ(v.find("missing"), nullptr);
}

// Reading the wrong kind doesn't throw: it gives 0, false, empty or null. A caller that must tell
// a real 0 from a mismatch has to check the kind first.
TEST(JsonValue, AskingAValueForWhatItIsNotGivesNothing) {
    const JsonValue text = JsonValue::parse(R"("hi")");
    EXPECT_FALSE(text.isNumber());
    EXPECT_DOUBLE_EQ(text.number(), 0);
    EXPECT_FALSE(text.boolean());
    EXPECT_TRUE(text.elements().empty());
    EXPECT_TRUE(text.members().empty());
    EXPECT_EQ(text.find("x"), nullptr);
    EXPECT_EQ(JsonValue::parse("7").text(), "");
}

// `depth` lists or objects, each inside the one before, around a number.
std::string nested(int depth, bool objects) {
    // nested(2, false) gives [[1]] and nested(2, true) gives {"a":{"a":1}}. The number in the
    // middle doesn't count as a level.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += objects ? "{\"a\":" : "[";
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

// Text that is refused: not JSON (with the parser's message, where and what), or nested too deep.
struct BadText {
    const char* name;
    std::string text;
    const char* message;
};

void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.name;
}

class BadJsonText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadJsonText, ThrowsJsonErrorSayingWhatIsWrong) {
    try {
        JsonValue::parse(GetParam().text);
        // FAIL records the failure and returns without throwing, so the handler below can't
        // swallow it.
        FAIL() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The limit is spelled out here and again as nested(65, false) below, so a change of MAX_DEPTH
// needs both updated.
const char* const TOO_DEEP = "nested deeper than 64 levels";

// OpenedAMillionTimes never closes its lists, so it is malformed as well as too deep. Expecting
// the depth message means the limit must act during parsing, before the missing brackets at the
// end are noticed.
INSTANTIATE_TEST_SUITE_P(
    JsonValue, BadJsonText,
    ::testing::Values(
        BadText{"Empty", "", "parse error"}, BadText{"Unclosed", "{\"a\": [", "parse error"},
        BadText{"BareKey", "{a: 1}", "parse error"}, BadText{"TrailingComma", "[1,]", "parse error"},
        BadText{"NotUtf8", "\xff", "parse error"},
        // A manifest of 32 KB: 15,991 lists, each inside the one before.
        BadText{"ListsNestedThousandsDeep", nested(15991, false), TOO_DEEP},
        BadText{"ObjectsNestedThousandsDeep", nested(15991, true), TOO_DEEP},
        BadText{"OneLevelTooDeep", nested(65, false), TOO_DEEP},
        BadText{"OpenedAMillionTimes", std::string(1000000, '['), TOO_DEEP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonValue, TextNestedAsDeepAsAllowedIsRead) {
    const JsonValue lists = JsonValue::parse(nested(JsonValue::MAX_DEPTH, false));
    const JsonValue objects = JsonValue::parse(nested(JsonValue::MAX_DEPTH, true));
    // The pointers step one level inward per round, through trees that `lists` and `objects` keep
    // alive. After MAX_DEPTH rounds both stand on the innermost number.
    const JsonValue* list = &lists;
    const JsonValue* object = &objects;
    for (int i = 0; i < JsonValue::MAX_DEPTH; ++i) {
        ASSERT_EQ(list->elements().size(), 1u) << i;
        list = &list->elements()[0];
        ASSERT_NE(object->find("a"), nullptr) << i;
        object = object->find("a");
    }
    EXPECT_EQ(list->integer(), 1);
    EXPECT_EQ(object->integer(), 1);
}

TEST(JsonValue, AnObjectOfManyKeysComesOutWholeAndInOrder) {
    constexpr int COUNT = 80000;
    std::string text = "{";
    for (int i = 0; i < COUNT; ++i) {
        // Keys count down while values count up: "k80000":0 comes first and "k1":79999 last. An
        // object that sorted its keys would therefore fail the order check.
        text += (i ? ",\"k" : "\"k") + std::to_string(COUNT - i) + "\":" + std::to_string(i);
    }
    text += "}";
    const JsonValue v = JsonValue::parse(text);
    ASSERT_EQ(v.members().size(), static_cast<std::size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i) {
        // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(v.members()[i].key, "k" + std::to_string(COUNT - i)) << i;
        ASSERT_EQ(v.members()[i].value.integer(), i) << i;
    }
    EXPECT_EQ(v.find("k1")->integer(), COUNT - 1);
}

TEST(JsonValue, ARepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
    // The two values of "a" differ in kind, which shows that the later one replaces the earlier
    // whole and nothing is merged.
    const JsonValue v = JsonValue::parse(R"({"a": {"x": 1}, "b": 2, "a": [5], "c": {"d": 1, "d": 2}})");
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(v.find("a")->isList());
    EXPECT_EQ(v.find("a")->elements()[0].integer(), 5);
    EXPECT_EQ(keysOf(*v.find("c")), (std::vector<std::string>{"d"}));
    EXPECT_EQ(v.find("c")->find("d")->integer(), 2);
}

TEST(JsonValue, BuiltValuesDumpInInsertionOrderWithTheirKinds) {
    JsonValue node = JsonValue::object();
    node.set("name", "Player");
    node.set("cameraGroup", 4u);
    node.set("x", 240.0f);
    node.set("alpha", 0.5);
    node.set("shown", true);
    node.set("image", nullptr);
    JsonValue children = JsonValue::list();
    children.push(JsonValue::object());
    node.set("children", std::move(children));
    node.set("x", 12);  // replaces, in place
    EXPECT_EQ(
        node.dump(),
        R"({"name":"Player","cameraGroup":4,"x":12,"alpha":0.5,"shown":true,"image":null,"children":[{}]})");
    // Indentation must change only the layout: parsing the indented text and dumping it again has
    // to give the compact form.
    EXPECT_EQ(JsonValue::parse(node.dump(2)).dump(), node.dump());
    // Unlike reading, writing to the wrong kind throws: push needs a list and set needs an object.
    EXPECT_THROW(node.push(1), std::logic_error);
    EXPECT_THROW(JsonValue::list().set("a", 1), std::logic_error);
}

}  // namespace
