/*
 * Reads the clock from the runtime, or from _timer without one, and empties the registry at the
 * end without deleting anything.
 */
#include "G.h"

#include "platform/runtime/Runtime.h"

int G::getTimer() {
    return _runtime ? _runtime->getTimer() : _timer;
}

void G::clear() {
    _renderer = nullptr;
    _camera = nullptr;
    _screen = nullptr;
    _stage = nullptr;
    _sound = nullptr;
    _assets = nullptr;
    _pool = nullptr;
    _save = nullptr;
    _scenes = nullptr;
    _screenZoom = 0;
    _tweener = nullptr;
    _nodeTweens = nullptr;
    _runtime = nullptr;
    _timer = 0;
}
