#pragma once
#include "framework/geom/Point2D.h"

// Vector operations on points; results are written into caller-supplied points.
class Vector2D {
public:
    static Point2D& radiansToVector(double angle, Point2D& out);
    static double vectorToRadians(const Point2D& a);
    static double findLength(const Point2D& a);
    static double findLengthSquared(const Point2D& a);
    // (0, 0) for a zero vector; a and out may be the same point.
    static Point2D& normalise(const Point2D& a, Point2D& out);
    static Point2D& createLeftVector(const Point2D& a, Point2D& out);
    static Point2D& createRightVector(const Point2D& a, Point2D& out);
    static double dot(const Point2D& a, const Point2D& b);
    // 1 - dot(a, b) of two unit vectors: 0 when equal, 2 when opposite (a measure, not an angle).
    static double findRadiansBetween(const Point2D& a, const Point2D& b);
    static Point2D& project(const Point2D& a, const Point2D& n, Point2D& out);
    static Point2D& reflect(const Point2D& a, const Point2D& n, Point2D& out);
    static bool isParallel(const Point2D& a, const Point2D& b);
    static bool isOrthogonal(const Point2D& a, const Point2D& b);
    // -1, 0 or 1: the side of a on which b lies.
    static int signBetween(const Point2D& a, const Point2D& b);
};
