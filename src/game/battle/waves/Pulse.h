#pragma once
// The wave director's interval ticker: once running, it ticks every `interval` seconds of the time it is
// given (several times in one long update if need be).
#include "framework/entities/Signal1.h"

class Pulse {
public:
    void start() { _running = true; }
    void stop() { _running = false; }
    // Back to no elapsed time and no interval.
    void clear() {
        _elapsed = 0;
        _interval = 0;
    }
    void update(double time);

    Signal1<Pulse*>& onTick() { return _onTick; }
    double elapsed() const { return _elapsed; }
    double interval() const { return _interval; }
    void setInterval(double interval) { _interval = interval; }
    bool running() const { return _running; }

private:
    double _elapsed = 0;
    double _interval = 0;
    bool _running = false;
    Signal1<Pulse*> _onTick;
};
