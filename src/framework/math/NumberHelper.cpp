/*
 * Rounds by scaling, flooring and comparing the remainder, so -2.5 at precision 0 gives -2.
 */
#include "framework/math/NumberHelper.h"

#include <cmath>

double NumberHelper::setPrecision(double value, int precision) {
    const double p = static_cast<double>(static_cast<long long>(std::pow(10.0, precision)));
    const double scaled = value * p;
    double rounded = std::floor(scaled);
    if (scaled - rounded >= 0.5)
        rounded += 1;
    return rounded / p;
}
