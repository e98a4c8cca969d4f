/*
 * Builds the delay lines once in the constructor, then turns each input sample into one output per
 * side. Both sides hear the same input but keep their own lines, and the tail lives in those
 * lines, so samples must arrive in order and earlier input still sounds in later calls.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

namespace assetbake::sound {

namespace {
constexpr int COMB_LENGTHS[] = {1117, 1187, 1277, 1361, 1423, 1493, 1559, 1621};
constexpr int ALLPASS_LENGTHS[] = {563, 439, 347, 227};
constexpr int RIGHT_OFFSET = 29;
constexpr float ALLPASS_GAIN = 0.5f;
}  // namespace

Reverb::Reverb(float size, float feedback, float damping) : _feedback(feedback), _damping(damping) {
    auto scaled = [size](int n, int offset) {
        // At size 0.3 a length of 1117 becomes 335 on the left and 335 + 29 = 364 on the right.
        // The minimum of 16 keeps a tiny size from making an empty line, which runSide would index
        // out of bounds.
        return static_cast<std::size_t>(std::max(16, static_cast<int>(std::lround(n * size)) + offset));
    };
    for (int n : COMB_LENGTHS) {
        _combsL.push_back({std::vector<float>(scaled(n, 0), 0.0f)});
        _combsR.push_back({std::vector<float>(scaled(n, RIGHT_OFFSET), 0.0f)});
    }
    for (int n : ALLPASS_LENGTHS) {
        _passesL.push_back({std::vector<float>(scaled(n, 0), 0.0f)});
        _passesR.push_back({std::vector<float>(scaled(n, RIGHT_OFFSET), 0.0f)});
    }
}

float Reverb::runSide(float in, std::vector<Comb>& combs, std::vector<Allpass>& passes) {
    float sum = 0.0f;
    for (Comb& c : combs) {
        float y = c.line[c.pos];
        c.store = y * (1.0f - _damping) + c.store * _damping;
        c.line[c.pos] = in + c.store * _feedback;
        if (++c.pos == c.line.size())
            c.pos = 0;
        sum += y;
    }
    float x = sum * (1.0f / static_cast<float>(combs.size()));
    for (Allpass& a : passes) {
        float buffered = a.line[a.pos];
        float out = buffered - x;
        a.line[a.pos] = x + buffered * ALLPASS_GAIN;
        if (++a.pos == a.line.size())
            a.pos = 0;
        x = out;
    }
    return x;
}

void Reverb::process(float in, float& outLeft, float& outRight) {
    outLeft = runSide(in, _combsL, _passesL);
    outRight = runSide(in, _combsR, _passesR);
}

}  // namespace assetbake::sound
