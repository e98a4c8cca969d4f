#pragma once

// Clamping, rounding to decimal places and signs.
class NumberHelper {
public:
    static constexpr double EPSILON = 1e-9;

    // A value that is not a number passes through unchanged.
    static double clamp(double value, double min, double max) {
        if (value < min)
            return min;
        if (value > max)
            return max;
        return value;
    }
    static double abs(double value) { return value < 0 ? -value : value; }
    // Keeps precision (0 to 9) decimal places, halves rounded upwards.
    static double setPrecision(double value, int precision);
    static double getFloatError(double result, double expectedResult) { return abs(result - expectedResult); }
    static int calculateSign(double value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
};
