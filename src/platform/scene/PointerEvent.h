#pragma once
// One event of the single pointer (mouse or the first touch), in stage pixels.
namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    float x = 0;
    float y = 0;
    // Whether the button or touch is held after this event (true for Down and for a drag).
    bool held = false;
};

}  // namespace platform
