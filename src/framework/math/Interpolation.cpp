/*
 * Eases between two values along half a cosine wave, without clamping percent.
 */
#include "framework/math/Interpolation.h"

#include <cmath>

double Interpolation::cosineInterpolate(double start, double end, double percent) {
    const double f = (1 - std::cos(percent * 3.14)) * 0.5;
    return start + f * (end - start);
}
