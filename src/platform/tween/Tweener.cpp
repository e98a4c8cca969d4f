/*
 * Runs tweens and timers as slots in a deque, with _active listing the slots in use and _free
 * those to reuse. A slot goes from Waiting to Running in begin, to Dead in finish or kill, and to
 * Free in compact, which also raises its serial so that old handles stop matching. advance hands
 * each unpaused live slot to step, which counts down the delay, then applies eased values or
 * finishes. Callbacks can re-enter the library: compact does nothing while _advancing is set, so
 * positions in _active hold still, and the deque keeps slot references valid when slots are
 * appended.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {
// Frame times add up with rounding errors on the virtual clock (0.1 + 0.2 != 0.3): a delay or a run
// that is this close to its end counts as ended.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

const TweenProperty TweenValue::VALUE{
    "value", [](void* target) { return *static_cast<double*>(target); },
    [](void* target, double value) { *static_cast<double*>(target) = value; }};

double applyEase(TweenEase ease, double t) {
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::QuadIn:
            return t * t;
        case TweenEase::QuadOut:
            return 1 - (1 - t) * (1 - t);
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case TweenEase::QuadInOut:
            if (t < 0.5) {
                return 2 * t * t;
            }
            return 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

// --- handle ---

bool TweenHandle::isAlive() const {
    return _owner != nullptr && _owner->live(*this) != nullptr;
}

bool TweenHandle::isPaused() const {
    const Tweener::Slot* slot = _owner ? _owner->live(*this) : nullptr;
    return slot != nullptr && slot->paused;
}

void TweenHandle::pause() {
    if (Tweener::Slot* slot = _owner ? _owner->live(*this) : nullptr) {
        slot->paused = true;
    }
}

void TweenHandle::resume() {
    if (Tweener::Slot* slot = _owner ? _owner->live(*this) : nullptr) {
        slot->paused = false;
    }
}

void TweenHandle::stop() {
    if (Tweener::Slot* slot = _owner ? _owner->live(*this) : nullptr) {
        _owner->kill(*slot);
    }
}

void* TweenHandle::target() const {
    const Tweener::Slot* slot = _owner ? _owner->live(*this) : nullptr;
    return slot != nullptr ? slot->target : nullptr;
}

bool TweenHandle::isTimer() const {
    const Tweener::Slot* slot = _owner ? _owner->live(*this) : nullptr;
    return slot != nullptr && slot->isTimer;
}

// --- library ---

Tweener::Slot* Tweener::live(const TweenHandle& handle) {
    if (handle._owner != this || handle._slot >= _slots.size()) {
        return nullptr;
    }
    Slot& slot = _slots[handle._slot];
    // The serial tells this tween from a later one in the same slot. A Dead slot still has the old
    // serial until compact runs, so the state is checked as well.
    if (slot.serial != handle._serial || (slot.state != State::Waiting && slot.state != State::Running)) {
        return nullptr;
    }
    return &slot;
}

const Tweener::Slot* Tweener::live(const TweenHandle& handle) const {
    return const_cast<Tweener*>(this)->live(handle);
}

std::uint32_t Tweener::takeSlot() {
    // Recycles dead slots before growing the deque. During an advance compact returns at once, and
    // a new slot is appended instead.
    if (_free.empty() && _needsCompact) {
        compact();
    }
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    // The serial must survive the reset: going back to the default 1 could make an old handle
    // match the new tween.
    const std::uint32_t serial = slot.serial;
    slot = Slot{};
    slot.serial = serial;
    _active.push_back(index);
    return index;
}

TweenHandle Tweener::tween(void* target, double duration, std::initializer_list<TweenTo> properties,
                           TweenOptions options) {
    if (target == nullptr) {
        throw std::logic_error("A tween needs a target.");
    }
    if (properties.size() == 0 || properties.size() > static_cast<std::size_t>(MAX_PROPERTIES)) {
        throw std::logic_error("A tween drives 1 to 6 properties.");
    }
    // All checks come before takeSlot, so a refused tween leaves no half-filled slot in _active.
    for (const TweenTo& to : properties) {
        if (to.property == nullptr || to.property->get == nullptr || to.property->set == nullptr) {
            throw std::logic_error("A tween property needs a getter and a setter.");
        }
    }
    // With 0.0 as the first argument, std::max turns a NaN into 0 as well as a negative duration.
    duration = std::max(0.0, duration);
    if (options.repeat && !(duration > 0)) {
        throw std::logic_error("A repeating tween needs a positive duration.");
    }
    const std::uint32_t index = takeSlot();
    Slot& slot = _slots[index];
    slot.target = target;
    slot.duration = duration;
    slot.delayLeft = std::max(0.0, options.delay);
    slot.ease = options.ease;
    slot.repeat = options.repeat;
    slot.reflect = options.reflect;
    slot.onComplete = std::move(options.onComplete);
    for (const TweenTo& to : properties) {
        slot.props[slot.count] = to.property;
        slot.to[slot.count] = to.to;
        slot.from[slot.count] = to.from;
        slot.hasFrom[slot.count] = to.hasFrom;
        ++slot.count;
    }
    slot.state = State::Waiting;
    // Taken before begin, because a tween of no length finishes in there and its callback may
    // cause the slot to be recycled under a new serial.
    const TweenHandle handle = handleOf(index);
    if (slot.delayLeft <= 0) {
        begin(index);
    }
    return handle;
}

TweenHandle Tweener::delayedCall(double seconds, TweenCallback onComplete) {
    const std::uint32_t index = takeSlot();
    Slot& slot = _slots[index];
    slot.isTimer = true;
    // A timer's wait is its duration, not a delay, so it runs from the start. Its count stays 0,
    // and the property loops pass over it.
    slot.duration = std::max(0.0, seconds);
    slot.onComplete = std::move(onComplete);
    slot.state = State::Waiting;
    const TweenHandle handle = handleOf(index);
    begin(index);
    return handle;
}

void Tweener::begin(std::uint32_t index) {
    Slot& slot = _slots[index];
    slot.state = State::Running;
    slot.elapsed = 0;
    slot.forward = true;
    // Reading the current value here, before overwrite, lets a new tween carry on from wherever
    // the older one had brought the property.
    for (int i = 0; i < slot.count; ++i) {
        if (slot.hasFrom[i]) {
            slot.props[i]->set(slot.target, slot.from[i]);
        } else {
            slot.from[i] = slot.props[i]->get(slot.target);
        }
    }
    if (!slot.isTimer) {
        overwrite(index);
    }
    // Finishing here also keeps a zero duration away from the divisions in apply and step.
    if (!(slot.duration > 0)) {
        finish(index);
    }
}

void Tweener::overwrite(std::uint32_t index) {
    Slot& fresh = _slots[index];
    for (std::uint32_t other : _active) {
        if (other == index) {
            continue;
        }
        Slot& old = _slots[other];
        // Waiting tweens are left alone, as they take over the properties themselves when they
        // begin. Paused ones that have started do lose theirs.
        if (old.state != State::Running || old.isTimer || old.target != fresh.target) {
            continue;
        }
        int kept = 0;
        for (int i = 0; i < old.count; ++i) {
            bool taken = false;
            for (int j = 0; j < fresh.count; ++j) {
                taken = taken || old.props[i] == fresh.props[j];
            }
            // Packs the remaining properties to the front: if old drives X, Y and ALPHA and fresh
            // drives Y, then X and ALPHA move to places 0 and 1 and count becomes 2.
            if (!taken) {
                old.props[kept] = old.props[i];
                old.from[kept] = old.from[i];
                old.to[kept] = old.to[i];
                old.hasFrom[kept] = old.hasFrom[i];
                ++kept;
            }
        }
        old.count = kept;
        if (kept == 0) {
            kill(old);
        }
    }
}

void Tweener::apply(Slot& slot) {
    const double t = std::min(1.0, slot.elapsed / slot.duration);
    // A backward run feeds 1 - t to the easing, so it retraces the forward curve.
    const double p = applyEase(slot.ease, slot.forward ? t : 1 - t);
    for (int i = 0; i < slot.count; ++i) {
        slot.props[i]->set(slot.target, slot.from[i] + (slot.to[i] - slot.from[i]) * p);
    }
}

void Tweener::kill(Slot& slot) {
    slot.state = State::Dead;
    // Clearing the callback now releases what it captured without waiting for compact.
    slot.onComplete = nullptr;
    _needsCompact = true;
}

void Tweener::finish(std::uint32_t index) {
    Slot& slot = _slots[index];
    for (int i = 0; i < slot.count; ++i) {
        slot.props[i]->set(slot.target, slot.to[i]);
    }
    slot.state = State::Dead;
    _needsCompact = true;
    // The slot is already Dead and the callback moved to a local, so the callable may start
    // tweens, or even have this slot reused, while it runs.
    TweenCallback callback = std::move(slot.onComplete);
    if (callback) {
        callback();
    }
}

void Tweener::step(std::uint32_t index, double seconds) {
    Slot& slot = _slots[index];
    if (slot.state == State::Waiting) {
        if (seconds + TIME_EPSILON < slot.delayLeft) {
            slot.delayLeft -= seconds;
            return;
        }
        // Time left over after the delay counts towards the run: a delay of 0.1 and a step of 0.25
        // start the tween 0.15 s in.
        seconds = std::max(0.0, seconds - slot.delayLeft);
        slot.delayLeft = 0;
        begin(index);
        // begin may already have finished a tween of no length.
        if (slot.state != State::Running) {
            return;
        }
    }
    slot.elapsed += seconds;
    if (slot.elapsed + TIME_EPSILON < slot.duration) {
        apply(slot);
        return;
    }
    if (!slot.repeat) {
        finish(index);
        return;
    }
    // One step can span several runs. With a duration of 0.5 and 0.7 elapsed, runs is 1, 0.2
    // remains and reflect flips the direction; with 1.2 elapsed, runs is 2 and the direction
    // stays.
    const double runs = std::floor((slot.elapsed + TIME_EPSILON) / slot.duration);
    // The epsilon can round a run up slightly early, which would leave a tiny negative remainder.
    slot.elapsed = std::max(0.0, slot.elapsed - runs * slot.duration);
    if (slot.reflect && std::fmod(runs, 2.0) == 1.0) {
        slot.forward = !slot.forward;
    }
    apply(slot);
}

void Tweener::advance(double seconds) {
    if (_advancing) {
        return;
    }
    seconds = std::max(0.0, seconds);
    _advancing = true;
    // The count is fixed up front so that tweens made by callbacks wait for the next advance.
    // Access is by position because appending may reallocate _active.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const Slot& slot = _slots[index];
        if ((slot.state == State::Waiting || slot.state == State::Running) && !slot.paused) {
            step(index, seconds);
        }
    }
    _advancing = false;
    if (_needsCompact) {
        compact();
    }
}

void Tweener::compact() {
    if (_advancing) {
        return;
    }
    // Filters _active in place and keeps its order, so the remaining tweens still advance in the
    // order they were made.
    std::size_t kept = 0;
    for (std::uint32_t index : _active) {
        Slot& slot = _slots[index];
        if (slot.state == State::Dead) {
            slot.state = State::Free;
            slot.onComplete = nullptr;
            ++slot.serial;
            _free.push_back(index);
        } else {
            _active[kept++] = index;
        }
    }
    _active.resize(kept);
    _needsCompact = false;
}

bool Tweener::hasTweensOf(const void* target) const {
    for (std::uint32_t index : _active) {
        const Slot& slot = _slots[index];
        if (slot.target == target && !slot.isTimer &&
            (slot.state == State::Waiting || slot.state == State::Running)) {
            return true;
        }
    }
    return false;
}

void Tweener::killTweensOf(const void* target) {
    for (std::uint32_t index : _active) {
        Slot& slot = _slots[index];
        if (slot.target == target && !slot.isTimer &&
            (slot.state == State::Waiting || slot.state == State::Running)) {
            kill(slot);
        }
    }
    // During an advance this does nothing; the dead slots are skipped there and collected at its
    // end.
    compact();
}

void Tweener::reset() {
    for (std::uint32_t index : _active) {
        Slot& slot = _slots[index];
        if (slot.state == State::Waiting || slot.state == State::Running) {
            kill(slot);
        }
    }
    // Slots and their serials are kept, so handles from before the reset do not match later
    // tweens.
    compact();
}

std::size_t Tweener::aliveCount() const {
    std::size_t alive = 0;
    for (std::uint32_t index : _active) {
        const State state = _slots[index].state;
        alive += (state == State::Waiting || state == State::Running) ? 1 : 0;
    }
    return alive;
}

void Tweener::reserve(std::size_t count) {
    _active.reserve(count);
    _free.reserve(count);
    // Adds free slots up to count in total, counting those in use; a smaller count removes none.
    while (_slots.size() < count) {
        _free.push_back(static_cast<std::uint32_t>(_slots.size()));
        _slots.emplace_back();
    }
}

}  // namespace platform
