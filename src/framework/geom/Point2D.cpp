/*
 * Does component-wise arithmetic on points and formats them as text. Where there is an out
 * parameter, each component depends on its own axis alone, so out may be the same object as a or
 * b.
 */
#include "framework/geom/Point2D.h"

#include <charconv>
#include <cmath>

namespace {
// Numbers as the game prints them: whole numbers without a fraction, others in the shortest
// form that reads back to the same value.
std::string numberToString(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Also catches -0, which to_chars would write as "-0"; invert() makes one out of 0.
    if (value == 0)
        return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so result.ptr marks the end of the text.
    return std::string(buffer, result.ptr);
}
}  // namespace

Point2D& Point2D::add(const Point2D& a, const Point2D& b, Point2D& out) {
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    return out;
}

Point2D& Point2D::sub(const Point2D& a, const Point2D& b, Point2D& out) {
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    return out;
}

Point2D& Point2D::mult(const Point2D& a, const Point2D& b, Point2D& out) {
    out.x = a.x * b.x;
    out.y = a.y * b.y;
    return out;
}

Point2D& Point2D::divide(const Point2D& a, const Point2D& b, Point2D& out) {
    // For example, (6, 5) divided by (2, 0) gives (3, 0).
    const double x = b.x == 0 ? 0 : a.x / b.x;
    const double y = b.y == 0 ? 0 : a.y / b.y;
    out.x = x;
    out.y = y;
    return out;
}

Point2D& Point2D::invert(Point2D& p) {
    p.x = -p.x;
    p.y = -p.y;
    return p;
}

Point2D& Point2D::scale(Point2D& p, double factor) {
    p.x *= factor;
    p.y *= factor;
    return p;
}

std::string Point2D::toString() const {
    return "Point2D:{x:" + numberToString(x) + ",y:" + numberToString(y) + "}";
}
