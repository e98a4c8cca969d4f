#pragma once
#include <array>

namespace randomtable {
constexpr int SIZE = 100;
// Entry i is k * 0.01 in double precision (the integer k times the double nearest 0.01).
// clang-format off
constexpr std::array<int, SIZE> K = {
    36, 58, 22, 56, 73, 27, 30, 98, 42, 99,
    81, 59,  9, 69, 58, 68, 81, 67, 97, 39,
    28, 83, 71,  5, 15, 89, 41, 72, 39, 56,
    62,  5, 42, 78, 42, 75, 50, 93, 27, 34,
    36, 92, 74,  5, 32, 72, 70, 59, 96, 12,
    75,  9, 91, 72, 44, 49, 54,  5, 25, 69,
    35, 64, 74, 80, 34, 71, 40, 22, 61, 64,
    91, 50,  7,  9, 69, 51, 67, 38, 25, 90,
    33,  9, 90, 23, 95, 44, 25, 16,  5, 85,
    36, 58, 40, 88, 63, 25, 12, 21, 75, 49};
// clang-format on

constexpr std::array<double, SIZE> makeTable() {
    std::array<double, SIZE> table{};
    for (int i = 0; i < SIZE; ++i)
        table[i] = K[i] * 0.01;
    return table;
}
}  // namespace randomtable

// The game's only source of randomness: a fixed table of 100 values read through one cursor
// that every draw in the program moves on. Start-up places the cursor once from the runtime's
// single random number.
class Random {
public:
    static constexpr int SIZE = randomtable::SIZE;

    // Places the cursor at floor(r * 100), r in [0, 1).
    static void initialise(double runtimeRandom);
    static int cursor() { return _i; }
    static void setCursor(int index);

    // Advances the cursor and returns the entry there.
    static double next();
    // floor(next() * (max - min + 1)) + min.
    static double randomMinMax(double min, double max);
    // -1 when the draw is below 0.5, else 1.
    static int createRandomSign();

    static double entry(int index) { return _rans[index]; }

private:
    static constexpr std::array<double, SIZE> _rans = randomtable::makeTable();
    static inline int _i = 0;
};
