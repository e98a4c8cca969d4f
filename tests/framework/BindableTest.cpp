/*
 * Checks the observable value holders: which writes announce, what is already stored when they do,
 * and what pooling leaves behind. A Watch or a counting lambda joins the holder's signal, the test
 * writes values, and the count shows whether the write passed as a change. The integer holder gets
 * a table of cases, because it compares one number and stores another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "framework/utility/BindableBoolean.h"
#include "framework/utility/BindableInt.h"
#include "framework/utility/BindableNumber.h"
#include "framework/utility/BindableString.h"

namespace {

// Counts announcements and keeps the value the listener read from the bindable it received.
template <class B, class V>
struct Watch {
    int calls = 0;
    V seen{};
    B* from = nullptr;
    void onChanged(B* bindable) {
        ++calls;
        from = bindable;
        // Read back from the holder, so an announcement sent before the store would leave the old
        // value here.
        seen = bindable->value();
    }
};

TEST(BindableNumberTest, AnnouncesOnlyDifferentValuesAfterStoringThem) {
    BindableNumber number(1.5);
    Watch<BindableNumber, double> watch;
    number.onChanged().add(&watch, &Watch<BindableNumber, double>::onChanged);
    number.setValue(1.5);
    EXPECT_EQ(watch.calls, 0);
    number.setValue(2.25);
    EXPECT_EQ(watch.calls, 1);
    EXPECT_EQ(watch.seen, 2.25);
    EXPECT_EQ(watch.from, &number);
}

TEST(BindableNumberTest, NotANumberAlwaysAnnounces) {
    BindableNumber number;
    Watch<BindableNumber, double> watch;
    number.onChanged().add(&watch, &Watch<BindableNumber, double>::onChanged);
    // NaN compares unequal to itself, so the second write counts as a change too and the count
    // reaches 2.
    number.setValue(std::nan(""));
    number.setValue(std::nan(""));
    EXPECT_EQ(watch.calls, 2);
    EXPECT_TRUE(std::isnan(number.value()));
}

struct IntCase {
    double initial;
    // A double, so that the table can offer fractions, values beyond 32 bits, NaN and infinity for
    // the holder to convert.
    double written;
    std::int32_t stored;
    bool announced;
};

class BindableIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(BindableIntTest, ComparesBeforeConvertingAndTruncatesTowardZero) {
    const IntCase& c = GetParam();
    BindableInt number(c.initial);
    Watch<BindableInt, std::int32_t> watch;
    number.onChanged().add(&watch, &Watch<BindableInt, std::int32_t>::onChanged);
    // The comparison sees the unconverted double: 3.7 differs from the stored 3 and announces,
    // though it truncates to 3 again.
    number.setValue(c.written);
    EXPECT_EQ(number.value(), c.stored);
    EXPECT_EQ(watch.calls, c.announced ? 1 : 0);
}

// Values too large wrap modulo 2^32: 4294967296 + 5 stores 5, and 2147483648 stores the lowest
// 32-bit integer, spelled -2147483647 - 1 because 2147483648 does not fit an int literal. NaN and
// infinity store 0, and infinity over 0 still announces.
INSTANTIATE_TEST_SUITE_P(Writes, BindableIntTest,
                         ::testing::Values(IntCase{3, 3, 3, false}, IntCase{3, 3.7, 3, true},
                                           IntCase{0, 2.9, 2, true}, IntCase{0, -2.9, -2, true},
                                           IntCase{0, 4294967296.0 + 5, 5, true},
                                           IntCase{0, 2147483648.0, -2147483647 - 1, true},
                                           IntCase{7, std::numeric_limits<double>::quiet_NaN(), 0, true},
                                           IntCase{0, std::numeric_limits<double>::infinity(), 0, true}));

TEST(BindableBooleanTest, WritingTrueTwiceAnnouncesOnce) {
    BindableBoolean flag;
    EXPECT_FALSE(flag.value());
    Watch<BindableBoolean, bool> watch;
    flag.onChanged().add(&watch, &Watch<BindableBoolean, bool>::onChanged);
    flag.setValue(true);
    flag.setValue(true);
    EXPECT_EQ(watch.calls, 1);
    EXPECT_TRUE(watch.seen);
}

TEST(BindableStringTest, StartsAsNoneAndAnnouncesOnlyChanges) {
    BindableString text;
    EXPECT_FALSE(text.value().has_value());
    int calls = 0;
    text.onChanged().add([&](BindableString*) { ++calls; });
    // None over none is no change, so the count stays 0.
    text.setValue(std::nullopt);
    EXPECT_EQ(calls, 0);
    text.setValue("Pistol");
    text.setValue("Pistol");
    EXPECT_EQ(calls, 1);
    text.setValue(std::string());  // the empty text differs from none
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(text.value(), std::optional<std::string>(""));
    BindableString named("Rifle");
    EXPECT_EQ(named.value(), std::optional<std::string>("Rifle"));
}

TEST(BindablePoolingTest, OnPooledSilencesAndZeroesWithoutAnnouncing) {
    BindableNumber number(4);
    BindableInt integer(9);
    int calls = 0;
    number.onChanged().add([&](BindableNumber*) { ++calls; });
    integer.onChanged().add([&](BindableInt*) { ++calls; });
    // Pooling drops the listeners and zeroes the value. The final count of 0 covers both the fall
    // from 4 and 9 to 0 and the later writes of 1.
    number.onPooled();
    integer.onPooled();
    EXPECT_EQ(number.value(), 0);
    EXPECT_EQ(integer.value(), 0);
    EXPECT_EQ(number.onChanged().numListeners(), 0);
    EXPECT_EQ(integer.onChanged().numListeners(), 0);
    number.setValue(1);
    integer.setValue(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
