#pragma once
#include <string>

#include "framework/utility/IPoolable.h"

// The battle's 2D point and vector; pooled for temporary vectors.
class Point2D : public IPoolable {
public:
    explicit Point2D(double x = 0, double y = 0) : x(x), y(y) {}

    double x;
    double y;

    void recycle() override {
        x = 0;
        y = 0;
    }

    // Each writes into out and returns it.
    static Point2D& add(const Point2D& a, const Point2D& b, Point2D& out);
    static Point2D& sub(const Point2D& a, const Point2D& b, Point2D& out);
    static Point2D& mult(const Point2D& a, const Point2D& b, Point2D& out);
    // A component is 0 where the divisor's component is 0.
    static Point2D& divide(const Point2D& a, const Point2D& b, Point2D& out);
    // Each changes the given point and returns it.
    static Point2D& invert(Point2D& p);
    static Point2D& scale(Point2D& p, double factor);

    // A new point, not from the pool.
    Point2D clone() const { return Point2D(x, y); }
    // "Point2D:{x:<x>,y:<y>}"
    std::string toString() const;
};
