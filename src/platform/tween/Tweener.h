#pragma once
// The tween library: property tweens over seconds and one-shot timers, advanced by the frame loop.
//
// A tween drives one or more properties (TweenProperty) of one target from their start values to end
// values over a duration, after an optional delay, with linear (default) or quadratic easing. Start
// values are read when the tween starts, that is after its delay, unless a tween gives its own start
// value, which is then written at that moment. When a tween starts, it takes its properties over from
// any other running tween of the same target: those stop driving them, and a tween left with nothing to
// drive ends without calling back. A repeating tween runs without end; with reflect, every other run goes
// backwards (there and back again). A tween that reaches its end writes the end values, leaves the
// library and then calls its completion callback.
//
// Timers are tweens without properties: delayedCall(seconds, callback). A timer or tween of no length
// at all completes at once, inside the call that makes it.
//
// Time: advance(seconds) is called once per frame by the frame loop (Runtime::addFrameHook) and by tests
// with a virtual clock. Tweens and timers made during an advance (from a callback) first move in the next
// advance. Nothing is allocated per frame: slots are reused, completion callbacks live inside their
// slots (TweenCallback) and advance only walks existing lists; once the library has held as many
// tweens at a time as it holds now, starting tweens and timers allocates nothing either.
//
// Handles: every tween and timer is reached through a TweenHandle, which stays safe to use after its
// tween has ended (it then does nothing and reports the tween as not alive). Handles must not outlive
// their Tweener.
//
// Targets: the library never owns a target. Whoever frees a target ends its tweens first
// (killTweensOf); scene nodes do this on their own through SceneNodeTweens.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/tween/TweenCallback.h"
#include "platform/tween/TweenProperty.h"

namespace platform {

class Tweener;

enum class TweenEase { Linear, QuadIn, QuadOut, QuadInOut };

// Progress (0..1) of an easing at the elapsed fraction t (0..1).
double applyEase(TweenEase ease, double t);

// One property of a tween: its end value and, optionally, its start value.
struct TweenTo {
    TweenTo(const TweenProperty& prop, double end) : property(&prop), to(end) {}
    TweenTo(const TweenProperty& prop, double start, double end)
        : property(&prop), to(end), from(start), hasFrom(true) {}

    const TweenProperty* property;
    double to;
    double from = 0;
    bool hasFrom = false;
};

struct TweenOptions {
    double delay = 0;
    TweenEase ease = TweenEase::Linear;
    // Runs again and again without end (the completion callback is then never called).
    bool repeat = false;
    // With repeat: every other run goes from the end values back to the start values.
    bool reflect = false;
    TweenCallback onComplete;
};

class TweenHandle {
public:
    TweenHandle() = default;

    // Still in the library: waiting for its delay, running or paused.
    bool isAlive() const;
    bool isPaused() const;
    // A paused tween (or timer) stands still, its delay too, until it is resumed.
    void pause();
    void resume();
    // Ends the tween where it is, without its completion callback.
    void stop();
    // The tween's target while it is alive; nullptr for timers and for ended tweens.
    void* target() const;
    bool isTimer() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tweener;
    TweenHandle(Tweener* owner, std::uint32_t slot, std::uint32_t serial)
        : _owner(owner), _slot(slot), _serial(serial) {}

    Tweener* _owner = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _serial = 0;
};

class Tweener {
public:
    static constexpr int MAX_PROPERTIES = 6;

    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Tweens properties of `target` over `duration` seconds. Throws std::logic_error for a null target,
    // no property or more than MAX_PROPERTIES, a null property, or a repeating tween of no length.
    TweenHandle tween(void* target, double duration, std::initializer_list<TweenTo> properties,
                      TweenOptions options = {});
    // A one-shot timer: calls back once after `seconds` (at once for 0 s or less).
    TweenHandle delayedCall(double seconds, TweenCallback onComplete);

    // Moves every alive, unpaused tween and timer on by `seconds` (negative counts as 0).
    void advance(double seconds);

    // Whether any alive tween (waiting, running or paused) targets `target`.
    bool hasTweensOf(const void* target) const;
    // Ends every tween of `target` without callbacks.
    void killTweensOf(const void* target);
    // Ends and forgets every tween and timer without callbacks.
    void reset();

    // Alive tweens and timers.
    std::size_t aliveCount() const;
    // Prepares room for `count` tweens so that making them later allocates less.
    void reserve(std::size_t count);

private:
    friend class TweenHandle;

    enum class State : std::uint8_t { Free, Waiting, Running, Dead };

    struct Slot {
        std::uint32_t serial = 1;
        State state = State::Free;
        bool paused = false;
        bool isTimer = false;
        bool repeat = false;
        bool reflect = false;
        bool forward = true;
        TweenEase ease = TweenEase::Linear;
        void* target = nullptr;
        double duration = 0;
        double delayLeft = 0;
        double elapsed = 0;
        int count = 0;
        const TweenProperty* props[MAX_PROPERTIES] = {};
        double from[MAX_PROPERTIES] = {};
        double to[MAX_PROPERTIES] = {};
        bool hasFrom[MAX_PROPERTIES] = {};
        TweenCallback onComplete;
    };

    std::uint32_t takeSlot();
    TweenHandle handleOf(std::uint32_t index) { return TweenHandle(this, index, _slots[index].serial); }
    Slot* live(const TweenHandle& handle);
    const Slot* live(const TweenHandle& handle) const;
    void begin(std::uint32_t index);
    void overwrite(std::uint32_t index);
    void apply(Slot& slot);
    void kill(Slot& slot);
    void finish(std::uint32_t index);
    void step(std::uint32_t index, double seconds);
    void compact();

    std::deque<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    bool _advancing = false;
    bool _needsCompact = false;
};

}  // namespace platform
