#pragma once

// Linear and cosine interpolation.
class Interpolation {
public:
    static double linearInterpolate(double start, double end, double percent) {
        return start + percent * (end - start);
    }
    // Eases with (1 - cos(percent * 3.14)) / 2; the factor is 3.14, so percent 1 stops a hair short.
    static double cosineInterpolate(double start, double end, double percent);
    // 0 when start equals end.
    static double linearInterpolateInverse(double start, double end, double value) {
        const double span = end - start;
        return span == 0 ? 0 : (value - start) / span;
    }
};
