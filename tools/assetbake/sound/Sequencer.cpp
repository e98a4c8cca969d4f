/*
 * Collects notes in four loop-long buffers, dry left and right plus the two sends, and mixes them
 * in render. The echo must run before the room, because part of its output is added to the room's
 * input. render works on copies, so the notes stay as added, but the caller's room keeps its
 * ringing state afterwards.
 */
#include "Sequencer.h"

#include <cmath>
#include <stdexcept>

#include "Reverb.h"

namespace assetbake::sound {

Sequencer::Sequencer(std::size_t length)
    : _length(length),
      _left(length, 0.0f),
      _right(length, 0.0f),
      _roomSend(length, 0.0f),
      _echoSend(length, 0.0f) {
    if (length == 0)
        throw std::logic_error("A music loop needs at least one sample");
}

void Sequencer::add(const Mono& note, std::size_t start, float gain, float pan, float roomSend,
                    float echoSend) {
    // Equal-power pan, scaled so the centre is unity: pan 0 gives both sides 0.707 * 1.414 = 1,
    // while a hard pan gives one side 1.414 and the other 0.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * (PI / 4.0f);
    float gl = std::cos(angle) * gain * std::sqrt(2.0f);
    float gr = std::sin(angle) * gain * std::sqrt(2.0f);
    std::size_t at = start % _length;
    for (float v : note) {
        _left[at] += v * gl;
        _right[at] += v * gr;
        _roomSend[at] += v * gain * roomSend;
        _echoSend[at] += v * gain * echoSend;
        if (++at == _length)
            at = 0;
    }
}

Stereo Sequencer::render(Reverb& room, const SendSettings& sends) const {
    Stereo out{_left, _right};
    Mono roomIn = _roomSend;

    if (sends.echoDelay > 0 && sends.echoLevel > 0.0f) {
        // Ping-pong echo with a darkening feedback path; the first lap only fills the lines.
        Mono lineL(sends.echoDelay, 0.0f), lineR(sends.echoDelay, 0.0f);
        std::size_t pos = 0;
        float tone = 0.0f;
        for (int lap = 0; lap < 2; ++lap) {
            for (std::size_t i = 0; i < _length; ++i) {
                float l = lineL[pos], r = lineR[pos];
                // Just the left line takes new input. A sound comes out left after echoDelay
                // samples, then right after twice that, scaled by echoFeedback, and returns to the
                // left through the tone filter.
                tone += 0.35f * ((_echoSend[i] + r * sends.echoFeedback) - tone);
                lineL[pos] = tone;
                lineR[pos] = l * sends.echoFeedback;
                if (++pos == sends.echoDelay)
                    pos = 0;
                if (lap == 1) {
                    out.left[i] += l * sends.echoLevel;
                    out.right[i] += r * sends.echoLevel;
                    roomIn[i] += (l + r) * 0.5f * sends.echoToRoom;
                }
            }
        }
    }

    if (sends.roomLevel > 0.0f) {
        for (int lap = 0; lap < 2; ++lap) {
            for (std::size_t i = 0; i < _length; ++i) {
                float l, r;
                room.process(roomIn[i], l, r);
                if (lap == 1) {
                    out.left[i] += l * sends.roomLevel;
                    out.right[i] += r * sends.roomLevel;
                }
            }
        }
    }
    return out;
}

}  // namespace assetbake::sound
