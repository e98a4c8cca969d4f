/*
 * Offers stateless vector maths on points. Functions that write to out read what they need from
 * their inputs first, so out may be one of them. project() and reflect() expect n to have length
 * 1, while isParallel() and isOrthogonal() accept other lengths because they divide by them.
 */
#include "framework/geom/Vector2D.h"

#include <cmath>

namespace {
// Applied to squared cosines, so it allows about 3.2e-5 radians off parallel or perpendicular.
constexpr double PARALLEL_EPSILON = 1e-9;

bool isZero(const Point2D& p) {
    return p.x == 0 && p.y == 0;
}

// dot(a, b)^2 / (|a|^2 |b|^2); not a number when exactly one of them is (0, 0).
double squaredCosine(const Point2D& a, const Point2D& b) {
    const double d = Vector2D::dot(a, b);
    return (d * d) / (Vector2D::findLengthSquared(a) * Vector2D::findLengthSquared(b));
}
}  // namespace

Point2D& Vector2D::radiansToVector(double angle, Point2D& out) {
    out.x = std::cos(angle);
    out.y = std::sin(angle);
    return out;
}

double Vector2D::vectorToRadians(const Point2D& a) {
    return std::atan2(a.y, a.x);
}

double Vector2D::findLength(const Point2D& a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

double Vector2D::findLengthSquared(const Point2D& a) {
    return a.x * a.x + a.y * a.y;
}

Point2D& Vector2D::normalise(const Point2D& a, Point2D& out) {
    const double length = findLength(a);
    if (length == 0) {
        out.x = 0;
        out.y = 0;
        return out;
    }
    const double x = a.x / length;
    const double y = a.y / length;
    out.x = x;
    out.y = y;
    return out;
}

Point2D& Vector2D::createLeftVector(const Point2D& a, Point2D& out) {
    // Both values are taken before writing: when out is a, (3, 4) must give (4, -3), not (4, -4).
    const double x = a.y;
    const double y = -a.x;
    out.x = x;
    out.y = y;
    return out;
}

Point2D& Vector2D::createRightVector(const Point2D& a, Point2D& out) {
    const double x = -a.y;
    const double y = a.x;
    out.x = x;
    out.y = y;
    return out;
}

double Vector2D::dot(const Point2D& a, const Point2D& b) {
    return a.x * b.x + a.y * b.y;
}

double Vector2D::findRadiansBetween(const Point2D& a, const Point2D& b) {
    // For unit vectors this runs from 0 (same direction) through 1 (right angle) to 2 (opposite).
    return 1 - dot(a, b);
}

Point2D& Vector2D::project(const Point2D& a, const Point2D& n, Point2D& out) {
    const double d = dot(a, n);
    const double x = n.x * d;
    const double y = n.y * d;
    out.x = x;
    out.y = y;
    return out;
}

Point2D& Vector2D::reflect(const Point2D& a, const Point2D& n, Point2D& out) {
    // With a = (3, -4) and n = (0, 1), d2 is -8 and the result is (3, 4).
    const double d2 = 2 * dot(a, n);
    const double x = a.x - d2 * n.x;
    const double y = a.y - d2 * n.y;
    out.x = x;
    out.y = y;
    return out;
}

bool Vector2D::isParallel(const Point2D& a, const Point2D& b) {
    if (isZero(a) && isZero(b))
        return true;
    // Opposite vectors count as parallel, since squaring drops the sign. With exactly one zero
    // vector the comparison is false.
    return squaredCosine(a, b) > 1 - PARALLEL_EPSILON;
}

bool Vector2D::isOrthogonal(const Point2D& a, const Point2D& b) {
    if (isZero(a) && isZero(b))
        return true;
    return squaredCosine(a, b) <= PARALLEL_EPSILON;
}

int Vector2D::signBetween(const Point2D& a, const Point2D& b) {
    // Equals the dot product of createRightVector(a) and b, so 1 means b lies on that side: a =
    // (1, 0), b = (0, 1) gives 1.
    const double d = -a.y * b.x + a.x * b.y;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}
