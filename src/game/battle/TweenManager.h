#pragma once
// The actor space's list of tweens: the tweens on actor views that pause and resume with the space.
//
// Templates add the tweens they start on actor views (ActorServices::tweens()->add(handle)), and the gibs
// their drop timers, which then pause, resume and end with the space as well; the timers of the battle flow
// are not listed and run on while the space is paused. Every pause(), resume() and clear() first drops the
// entries whose tween or timer has ended (finished, stopped, replaced by a newer tween of its property, or
// gone with its node).
//
// A full list drops its ended tweens before it grows, and it keeps its room between uses: adding tweens
// allocates nothing once the list has held as many running ones.
#include <cstddef>
#include <vector>

#include "platform/tween/Tweener.h"

class TweenManager {
public:
    TweenManager();

    // Appends the tween (dropping ended ones first when the list is full).
    void add(platform::TweenHandle tween);
    // Drops ended tweens, then pauses every listed one.
    void pause();
    // Drops ended tweens, then resumes every listed one.
    void resume();
    // Drops ended tweens, stops every listed one and empties the list.
    void clear();

    // Entries listed now, ended ones included until the next purge.
    std::size_t size() const { return _tweens.size(); }

private:
    void purge();

    std::vector<platform::TweenHandle> _tweens;
};
