#pragma once
// A plain stereo room: parallel damped feedback combs into series allpasses, one set per side
// with slightly different lengths so the two sides decorrelate.
#include <cstddef>
#include <vector>

namespace assetbake::sound {

class Reverb {
public:
    // size scales the delay lengths (1 = a hall, 0.3 = a small room); feedback sets the tail length
    // (0.7 short to 0.88 long); damping in [0, 1) darkens the tail.
    Reverb(float size, float feedback, float damping);

    // One input sample in, one sample out per side.
    void process(float in, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    float runSide(float in, std::vector<Comb>& combs, std::vector<Allpass>& passes);

    std::vector<Comb> _combsL, _combsR;
    std::vector<Allpass> _passesL, _passesR;
    float _feedback;
    float _damping;
};

}  // namespace assetbake::sound
