/*
 * Folds angles into one turn; fmod keeps its input's sign, so one correcting turn is enough.
 */
#include "framework/math/Angle.h"

#include <cmath>

double Angle::wrapRadian(double radian) {
    double wrapped = std::fmod(radian, TWO_PI);
    if (wrapped <= -PI) {
        wrapped += TWO_PI;
    } else if (wrapped > PI) {
        wrapped -= TWO_PI;
    }
    return wrapped;
}

double Angle::wrapDegree(double degree) {
    double wrapped = std::fmod(degree, FULL_CIRCLE);
    // -90 becomes 270.
    if (wrapped < 0)
        wrapped += FULL_CIRCLE;
    return wrapped;
}
