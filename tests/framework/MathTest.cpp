/*
 * Pins the exact numeric results of the angle, rounding, interpolation and random helpers, mostly
 * with exact equality, because the expected values depend on particular constants and rounding
 * rules. The random numbers come from a fixed table read through one shared cursor, so a test sets
 * the cursor, draws, and can predict each value. The RandomTest fixture saves and restores that
 * cursor around each test. The parameterised cases at the end reuse it to check range rounding for
 * chosen draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

#include "framework/math/Angle.h"
#include "framework/math/Interpolation.h"
#include "framework/math/NumberHelper.h"
#include "framework/math/Random.h"

namespace {

TEST(AngleTest, ConstantsAreTheGamesExactDecimals) {
    EXPECT_EQ(Angle::TWO_PI, 6.28318548202515);
    EXPECT_EQ(Angle::PI, 3.14159274101257);
    // The two constants are rounded separately: doubling PI gives 6.28318548202514, one less in
    // the last decimal than TWO_PI. Neither may be derived from the other.
    EXPECT_NE(Angle::TWO_PI, 2 * Angle::PI);
    EXPECT_GT(Angle::PI, M_PI);
    EXPECT_EQ(Angle::PIOVERTWO, 1.570796325);
    EXPECT_EQ(Angle::PIOVERFOUR, 0.7853981625);
    EXPECT_EQ(Angle::RADIAN_TO_DEGREE, 57.2957795785523);
    EXPECT_EQ(Angle::DEGREE_TO_RADIAN, 0.0174532925);
    EXPECT_EQ(Angle::FULL_CIRCLE, 360);
    EXPECT_EQ(Angle::degreeToRadian(180), 180 * 0.0174532925);
    EXPECT_EQ(Angle::radianToDegree(2), 2 * 57.2957795785523);
}

// The remainder keeps the sign of its input, and one full turn is then added or subtracted if the
// result lies outside the half circle. For 10 the remainder is about 3.717, which is above PI, so
// the result is about -2.566.
TEST(AngleTest, WrapRadianUsesATruncatingRemainder) {
    EXPECT_EQ(Angle::wrapRadian(4), 4 - Angle::TWO_PI);
    EXPECT_EQ(Angle::wrapRadian(-4), -4 + Angle::TWO_PI);
    // The boundary is not symmetric: PI stays as it is, while -PI is moved up by a full turn.
    EXPECT_EQ(Angle::wrapRadian(Angle::PI), Angle::PI);
    EXPECT_EQ(Angle::wrapRadian(-Angle::PI), Angle::TWO_PI - Angle::PI);
    EXPECT_GT(Angle::wrapRadian(-Angle::PI), Angle::PI);  // a hair above PI
    EXPECT_EQ(Angle::wrapRadian(1), 1);
    EXPECT_EQ(Angle::wrapRadian(10), std::fmod(10, Angle::TWO_PI) - Angle::TWO_PI);
}

TEST(AngleTest, WrapDegreeIntoAFullCircle) {
    EXPECT_EQ(Angle::wrapDegree(370), 10);
    // A negative remainder is lifted by a full circle, so -30 becomes 330, while whole turns such
    // as 360 and -720 land on 0.
    EXPECT_EQ(Angle::wrapDegree(-30), 330);
    EXPECT_EQ(Angle::wrapDegree(360), 0);
    EXPECT_EQ(Angle::wrapDegree(-720), 0);
}

TEST(NumberHelperTest, ClampAndAbs) {
    EXPECT_EQ(NumberHelper::clamp(99999, 0, 99999), 99999);
    EXPECT_EQ(NumberHelper::clamp(100000, 0, 99999), 99999);
    EXPECT_EQ(NumberHelper::clamp(-5, 0, 99999), 0);
    // NaN passes through instead of becoming one of the bounds, since comparisons with NaN are
    // false.
    EXPECT_TRUE(std::isnan(NumberHelper::clamp(std::nan(""), 0, 1)));
    EXPECT_EQ(NumberHelper::abs(-2.5), 2.5);
    EXPECT_EQ(NumberHelper::abs(3), 3);
    EXPECT_EQ(NumberHelper::EPSILON, 1e-9);
}

TEST(NumberHelperTest, SetPrecisionRoundsHalvesUpwards) {
    EXPECT_DOUBLE_EQ(NumberHelper::setPrecision(1.23456, 2), 1.23);
    EXPECT_DOUBLE_EQ(NumberHelper::setPrecision(2.5, 0), 3);
    // Halves go towards positive infinity, so -2.5 gives -2, where std::round would give -3. In
    // the next case 0.125 scales to 12.5, rounds to 13 and comes back as 0.13.
    EXPECT_DOUBLE_EQ(NumberHelper::setPrecision(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(NumberHelper::setPrecision(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(NumberHelper::setPrecision(7.0, 9), 7.0);
}

TEST(NumberHelperTest, SignAndFloatError) {
    EXPECT_EQ(NumberHelper::calculateSign(-0.1), -1);
    EXPECT_EQ(NumberHelper::calculateSign(4), 1);
    EXPECT_EQ(NumberHelper::calculateSign(0), 0);
    EXPECT_EQ(NumberHelper::getFloatError(0.3, 0.5), NumberHelper::abs(0.3 - 0.5));
}

TEST(InterpolationTest, LinearAndInverse) {
    EXPECT_EQ(Interpolation::linearInterpolate(10, 20, 0.25), 12.5);
    EXPECT_EQ(Interpolation::linearInterpolateInverse(10, 20, 12.5), 0.25);
    // Equal bounds would mean dividing by zero, so the expected answer is 0 whatever the value.
    EXPECT_EQ(Interpolation::linearInterpolateInverse(5, 5, 7), 0);
}

TEST(InterpolationTest, CosineUsesTheFactor314) {
    // With 3.14 in place of pi the curve stops just short of its end: (1 - cos(3.14)) / 2 is
    // 0.99999936..., not 1. The midpoint is likewise slightly below one half.
    EXPECT_DOUBLE_EQ(Interpolation::cosineInterpolate(0, 1, 1), 0.9999993658637698);
    EXPECT_DOUBLE_EQ(Interpolation::cosineInterpolate(0, 1, 0.5), 0.49960183664463337);
    EXPECT_EQ(Interpolation::cosineInterpolate(3, 9, 0), 3);
}

// Puts the shared cursor back where it was, so no test depends on another's draws.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved = Random::cursor(); }
    void TearDown() override { Random::setCursor(saved); }
    int saved = 0;
};

TEST_F(RandomTest, TableEntriesAreKTimesTheDoubleNearestOneHundredth) {
    // The product 69 * 0.01 and the literal 0.69 are different doubles, so table values must be
    // compared with the product.
    EXPECT_EQ(Random::entry(13), 69 * 0.01);
    EXPECT_EQ(Random::entry(13), 0.6900000000000001);
    EXPECT_NE(Random::entry(13), 0.69);
    EXPECT_EQ(Random::entry(0), 0.36);
    EXPECT_EQ(Random::entry(99), 0.49);
    int below = 0;
    double smallest = 1;
    double largest = 0;
    for (int i = 0; i < Random::SIZE; ++i) {
        below += Random::entry(i) < 0.5 ? 1 : 0;
        smallest = std::min(smallest, Random::entry(i));
        largest = std::max(largest, Random::entry(i));
    }
    EXPECT_EQ(below, 47);
    EXPECT_EQ(smallest, 0.05);
    EXPECT_EQ(largest, 0.99);
}

TEST_F(RandomTest, EightEntriesDifferFromTheDoubleNearestTheirHundredths) {
    std::vector<int> differing;
    for (int i = 0; i < Random::SIZE; ++i) {
        const double hundredths = std::round(Random::entry(i) * 100);
        EXPECT_EQ(Random::entry(i), hundredths * 0.01);
        // Multiplying by 0.01 and dividing by 100 can round differently. The entries where they do
        // are collected by their hundredths, and 69 is listed three times because it occurs three
        // times in the table.
        if (Random::entry(i) != hundredths / 100) differing.push_back(static_cast<int>(hundredths));
    }
    std::sort(differing.begin(), differing.end());
    EXPECT_EQ(differing, (std::vector<int>{35, 41, 69, 69, 69, 70, 83, 95}));
}

TEST_F(RandomTest, CursorWrapsFromTheLastEntryToTheFirst) {
    Random::setCursor(99);
    // A draw moves the cursor first and reads afterwards, so from 99 it wraps to 0 and returns
    // entry 0.
    EXPECT_EQ(Random::next(), 0.36);
    EXPECT_EQ(Random::cursor(), 0);
}

TEST_F(RandomTest, DrawsAdvanceTheOneCursorFirst) {
    Random::setCursor(0);
    EXPECT_EQ(Random::next(), 0.58);
    EXPECT_EQ(Random::createRandomSign(), -1);  // draws 0.22
    EXPECT_EQ(Random::createRandomSign(), 1);   // draws 0.56
    EXPECT_EQ(Random::cursor(), 3);
    Random::setCursor(0);
    // The factor 51 is 125 - 75 + 1, which makes the upper bound reachable: 0.58 * 51 = 29.58,
    // floored to 29, gives 104.
    EXPECT_EQ(Random::randomMinMax(75, 125), 104);  // floor(0.58 * 51) + 75
}

TEST_F(RandomTest, SequenceRepeatsEveryHundredDraws) {
    Random::setCursor(42);
    double first[Random::SIZE];
    for (double& value : first)
        value = Random::next();
    // After a hundred draws the cursor stands at 42 again, so the second pass must reproduce the
    // first exactly.
    for (double value : first)
        EXPECT_EQ(Random::next(), value);
}

TEST_F(RandomTest, InitialisePlacesTheCursorFromTheRuntimeNumber) {
    Random::initialise(0.0);
    EXPECT_EQ(Random::cursor(), 0);
    Random::initialise(0.999);
    EXPECT_EQ(Random::cursor(), 99);
    // The number is scaled by the table size and truncated: 0.505 becomes 50.5, then 50.
    Random::initialise(0.505);
    EXPECT_EQ(Random::cursor(), 50);
}

struct MinMaxCase {
    double min;
    double max;
    double draw;
    double expected;
};

class RandomMinMaxTest : public RandomTest, public ::testing::WithParamInterface<MinMaxCase> {};

TEST_P(RandomMinMaxTest, StepsInWholeUnitsFromMin) {
    const MinMaxCase& c = GetParam();
    int index = -1;
    for (int i = 0; i < Random::SIZE; ++i) {
        // The comparison is exact, so a case must spell its draw as the double in the table. If
        // the value occurs more than once, the last index wins.
        if (Random::entry(i) == c.draw)
            index = i;
    }
    ASSERT_GE(index, 0);
    // The cursor goes one place before the entry because a draw advances before it reads.
    Random::setCursor(index - 1);
    EXPECT_EQ(Random::randomMinMax(c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomMinMaxTest,
                         ::testing::Values(MinMaxCase{0.5, 0.75, 0.75, 0.5}, MinMaxCase{0.5, 0.75, 0.81, 1.5},
                                           MinMaxCase{1, 1.25, 0.59, 1}, MinMaxCase{1, 1.25, 0.89, 2},
                                           MinMaxCase{1, 1.5, 0.64, 1}, MinMaxCase{1, 1.5, 69 * 0.01, 2},
                                           MinMaxCase{75, 125, 0.05, 77}, MinMaxCase{75, 125, 0.99, 125}));

}  // namespace
