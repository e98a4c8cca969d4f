#pragma once

// Angle constants and conversions. TWO_PI and PI are a little larger than 2 pi and pi, and
// TWO_PI is not exactly twice PI: the game's turning depends on these exact values.
class Angle {
public:
    static constexpr double FULL_CIRCLE = 360;
    static constexpr double TWO_PI = 6.28318548202515;
    static constexpr double PI = 3.14159274101257;
    static constexpr double PIOVERTWO = 1.570796325;
    static constexpr double PIOVERFOUR = 0.7853981625;
    static constexpr double RADIAN_TO_DEGREE = 57.2957795785523;
    static constexpr double DEGREE_TO_RADIAN = 0.0174532925;

    static double degreeToRadian(double degree) { return degree * DEGREE_TO_RADIAN; }
    static double radianToDegree(double radian) { return radian * RADIAN_TO_DEGREE; }
    // Into (-PI, TWO_PI - PI]: a truncating remainder by TWO_PI, then one turn either way.
    static double wrapRadian(double radian);
    // Into [0, 360).
    static double wrapDegree(double degree);
};
