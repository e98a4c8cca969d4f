#pragma once
// Mixes notes into one loop of music. Everything wraps around the loop's end, and the shared echo
// and room run around the loop twice, so the last sample flows into the first without a seam.
#include <cstddef>

#include "Dsp.h"

namespace assetbake::sound {

class Reverb;

struct Stereo {
    Mono left;
    Mono right;
};

struct SendSettings {
    std::size_t echoDelay = 0;  // samples between repeats (ping-pong between the sides)
    float echoFeedback = 0.0f;
    float echoLevel = 0.0f;
    float echoToRoom = 0.0f;  // how much of the echo also goes into the room
    float roomLevel = 0.0f;
};

class Sequencer {
public:
    explicit Sequencer(std::size_t length);

    std::size_t length() const { return _length; }

    // pan -1 (left) .. 1 (right); the sends feed the shared echo and room.
    void add(const Mono& note, std::size_t start, float gain, float pan, float roomSend = 0.0f,
             float echoSend = 0.0f);

    Stereo render(Reverb& room, const SendSettings& sends) const;

private:
    std::size_t _length;
    Mono _left, _right, _roomSend, _echoSend;
};

}  // namespace assetbake::sound
