#pragma once
// The harness's digests: 64-bit FNV-1a over texts and whole numbers, and positions to a hundredth of a
// unit, so that two runs that show the same give the same digest.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace headless {

class Digest {
public:
    void add(std::string_view text) {
        for (const char c : text) {
            addByte(static_cast<std::uint8_t>(c));
        }
        addByte(0);  // keeps "ab" + "c" apart from "a" + "bc"
    }
    void add(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            addByte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
    }
    std::uint64_t value() const { return _hash; }

private:
    void addByte(std::uint8_t byte) {
        _hash ^= byte;
        _hash *= 0x100000001B3ull;
    }
    std::uint64_t _hash = 0xCBF29CE484222325ull;
};

inline std::int64_t hundredths(double units) {
    return std::isfinite(units) ? std::llround(units * 100) : INT64_MIN;
}

// The digest as 16 hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace headless
