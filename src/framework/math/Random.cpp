/*
 * Each draw steps the shared cursor before reading, so after setCursor(0) the first value comes
 * from entry 1.
 */
#include "framework/math/Random.h"

#include <cmath>

void Random::initialise(double runtimeRandom) {
    setCursor(static_cast<int>(std::floor(runtimeRandom * SIZE)));
}

void Random::setCursor(int index) {
    // The second remainder lifts negative indexes into range: -1 becomes 99.
    _i = ((index % SIZE) + SIZE) % SIZE;
}

double Random::next() {
    _i = (_i + 1) % SIZE;
    return _rans[_i];
}

double Random::randomMinMax(double min, double max) {
    return std::floor(next() * (max - min + 1)) + min;
}

int Random::createRandomSign() {
    return next() < 0.5 ? -1 : 1;
}
