/*
 * Checks that the JSON value type keeps member order and number kinds when it parses, builds and
 * writes text. Parsed documents are read back through the accessors, and built ones are compared
 * as text. Wrong-kind reads must give neutral values, while wrong-kind changes and bad text must
 * throw.
 */
#include "platform/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::JsonError;
using platform::JsonValue;

namespace {

std::vector<std::string> keysOf(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.members()) {
        keys.push_back(member.key);
    }
    return keys;
}

TEST(JsonValue, ParsesEveryKindAndKeepsTheDocumentOrder) {
    const JsonValue v = JsonValue::parse(
        R"({"zeta": [1, 2.5, "three", true, null], "alpha": {"b": 1, "a": 2}, "big": 18446744073709551615})");
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"zeta", "alpha", "big"}));
    // find returns a pointer, null for an absent key, so it is dereferenced only for keys in the
    // text above.
    const JsonValue& list = *v.find("zeta");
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

TEST(JsonValue, TextThatIsNotJsonThrowsWithTheParsersMessage) {
    // Covers empty text, an unclosed list, an unquoted key, a trailing comma and a byte that is
    // not valid UTF-8.
    for (const char* bad : {"", "{\"a\": [", "{a: 1}", "[1,]", "\xff"}) {
        try {
            JsonValue::parse(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
        }
    }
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
    // x keeps its third place although it was set last, and prints as 12 because the new value is
    // an integer.
    EXPECT_EQ(
        node.dump(),
        R"({"name":"Player","cameraGroup":4,"x":12,"alpha":0.5,"shown":true,"image":null,"children":[{}]})");
    // Parsing the text of dump(2) must lead back to the same compact text, so the argument may
    // change only the layout.
    EXPECT_EQ(JsonValue::parse(node.dump(2)).dump(), node.dump());
    // Unlike reading, changing a value of the wrong kind is an error and does not convert it.
    EXPECT_THROW(node.push(1), std::logic_error);
    EXPECT_THROW(JsonValue::list().set("a", 1), std::logic_error);
}

}  // namespace
