#include "game/battle/waves/Pulse.h"

void Pulse::update(double time) {
    if (!_running) {
        return;
    }
    _elapsed += time;
    // A pulse only runs with a positive interval (the wave director always sets one); without one it
    // would tick for ever.
    while (_interval > 0 && _elapsed >= _interval) {
        _elapsed -= _interval;
        _onTick.dispatch(this);
    }
}
