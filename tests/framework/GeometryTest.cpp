/*
 * Checks the arithmetic of points and vectors. Many of the operations write into an out point
 * supplied by the caller and return it, so results can be checked in the same expression, and
 * several checks pass an input as out to show that it is read before it is overwritten.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/geom/Point2D.h"
#include "framework/geom/Vector2D.h"

namespace {

void expectPoint(const Point2D& p, double x, double y) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
}

TEST(Point2DTest, ComponentWiseOperationsWriteIntoOut) {
    Point2D a(6, 4), b(3, 0), out;
    EXPECT_EQ(&Point2D::add(a, b, out), &out);
    expectPoint(out, 9, 4);
    expectPoint(Point2D::sub(a, b, out), 3, 4);
    expectPoint(Point2D::mult(a, b, out), 18, 0);
    expectPoint(Point2D::divide(a, b, out), 2, 0);            // a zero divisor gives 0
    // a is (6, 4) and the divisor (0, 2), so x becomes 0 by the zero rule and y becomes 4 / 2 = 2.
    expectPoint(Point2D::divide(a, Point2D(0, 2), a), 0, 2);  // out may be an argument
}

TEST(Point2DTest, InvertScaleCloneAndReset) {
    Point2D p(2, -3);
    // invert and scale change the point itself: (2, -3) becomes (-2, 3) and then (-3, 4.5). That
    // is why x is -3 below, untouched by the write to the copy.
    expectPoint(Point2D::invert(p), -2, 3);
    expectPoint(Point2D::scale(p, 1.5), -3, 4.5);
    Point2D copy = p.clone();
    copy.x = 10;
    EXPECT_EQ(p.x, -3);
    p.recycle();
    expectPoint(p, 0, 0);
}

TEST(Point2DTest, TextForm) {
    EXPECT_EQ(Point2D(3, -0.5).toString(), "Point2D:{x:3,y:-0.5}");
    EXPECT_EQ(Point2D().toString(), "Point2D:{x:0,y:0}");
    // Numbers are written with enough digits to read back as the same double, so the rounding
    // error of 0.1 + 0.2 shows.
    EXPECT_EQ(Point2D(0.1 + 0.2, 1e21).toString(), "Point2D:{x:0.30000000000000004,y:1e+21}");
}

TEST(Vector2DTest, NormaliseHandlesZeroAndAliasing) {
    Point2D out(9, 9);
    expectPoint(Vector2D::normalise(Point2D(0, 0), out), 0, 0);
    Point2D p(3, 4);
    // The length 5 must be worked out before x is overwritten, or y would be divided by the wrong
    // length.
    expectPoint(Vector2D::normalise(p, p), 0.6, 0.8);
}

TEST(Vector2DTest, AnglesLengthsAndDot) {
    Point2D out;
    Vector2D::radiansToVector(M_PI / 2, out);
    // M_PI / 2 is itself rounded, so the cosine is tiny but not exactly 0 and needs a tolerance.
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(out.y, 1);
    EXPECT_DOUBLE_EQ(Vector2D::vectorToRadians(Point2D(0, -1)), -M_PI / 2);
    EXPECT_DOUBLE_EQ(Vector2D::findLength(Point2D(3, 4)), 5);
    EXPECT_DOUBLE_EQ(Vector2D::findLengthSquared(Point2D(3, 4)), 25);
    EXPECT_DOUBLE_EQ(Vector2D::dot(Point2D(1, 2), Point2D(3, 4)), 11);
    EXPECT_DOUBLE_EQ(Vector2D::findRadiansBetween(Point2D(1, 0), Point2D(1, 0)), 0);
    EXPECT_DOUBLE_EQ(Vector2D::findRadiansBetween(Point2D(1, 0), Point2D(-1, 0)), 2);
}

TEST(Vector2DTest, PerpendicularsProjectionAndReflection) {
    Point2D out;
    // The left vector of (x, y) is (y, -x) and the right one is (-y, x), each the opposite of the
    // other.
    expectPoint(Vector2D::createLeftVector(Point2D(1, 2), out), 2, -1);
    expectPoint(Vector2D::createRightVector(Point2D(1, 2), out), -2, 1);
    expectPoint(Vector2D::project(Point2D(3, 5), Point2D(1, 0), out), 3, 0);
    // The dot product with the normal is -1, and taking twice that share of the normal away turns
    // (1, -1) into (1, 1).
    expectPoint(Vector2D::reflect(Point2D(1, -1), Point2D(0, 1), out), 1, 1);
    Point2D same(1, -1);
    expectPoint(Vector2D::reflect(same, Point2D(0, 1), same), 1, 1);
}

struct PairCase {
    Point2D a;
    Point2D b;
    bool parallel;
    bool orthogonal;
    // Follows the sign of a.x * b.y - a.y * b.x: (1, 0) with (0, 3) gives 3 and so 1, (1, 1) with
    // (1, 0) gives -1, and parallel vectors give 0.
    int sign;
};

class VectorPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(VectorPairTest, ParallelOrthogonalAndSide) {
    const PairCase& c = GetParam();
    EXPECT_EQ(Vector2D::isParallel(c.a, c.b), c.parallel);
    EXPECT_EQ(Vector2D::isOrthogonal(c.a, c.b), c.orthogonal);
    EXPECT_EQ(Vector2D::signBetween(c.a, c.b), c.sign);
}

// Two zero vectors count as both parallel and orthogonal, and opposite directions still count as
// parallel.
INSTANTIATE_TEST_SUITE_P(Pairs, VectorPairTest,
                         ::testing::Values(PairCase{Point2D(0, 0), Point2D(0, 0), true, true, 0},
                                           // exactly one zero vector: neither
                                           PairCase{Point2D(0, 0), Point2D(1, 0), false, false, 0},
                                           PairCase{Point2D(2, 0), Point2D(-5, 0), true, false, 0},
                                           PairCase{Point2D(1, 0), Point2D(0, 3), false, true, 1},
                                           PairCase{Point2D(1, 0), Point2D(0, -3), false, true, -1},
                                           PairCase{Point2D(1, 1), Point2D(1, 0), false, false, -1}));

}  // namespace
