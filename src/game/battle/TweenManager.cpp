#include "game/battle/TweenManager.h"

#include <algorithm>

namespace {
// Room for the tweens of a busy wave (decals, gibs, effects, tracers) before the list grows.
constexpr std::size_t INITIAL_ROOM = 256;
}  // namespace

TweenManager::TweenManager() {
    _tweens.reserve(INITIAL_ROOM);
}

void TweenManager::add(platform::TweenHandle tween) {
    // A full list first drops its ended tweens, so that it grows only with the tweens that still run.
    if (_tweens.size() == _tweens.capacity())
        purge();
    _tweens.push_back(tween);
}

void TweenManager::purge() {
    // An entry goes once its tween or timer has left the library (finished, stopped, replaced by a newer
    // tween of its property, or gone with its node). Each entry is looked at once; removing one does not
    // skip its neighbour.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const platform::TweenHandle& tween) { return !tween.isAlive(); }),
                  _tweens.end());
}

void TweenManager::pause() {
    purge();
    for (platform::TweenHandle& tween : _tweens)
        tween.pause();
}

void TweenManager::resume() {
    purge();
    for (platform::TweenHandle& tween : _tweens)
        tween.resume();
}

void TweenManager::clear() {
    purge();
    for (platform::TweenHandle& tween : _tweens)
        tween.stop();
    _tweens.clear();
}
