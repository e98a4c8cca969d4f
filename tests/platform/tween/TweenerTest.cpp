/*
 * Checks the tween engine on plain doubles and a small struct, with time moved by hand through
 * advance so that results do not depend on a real clock. A tween or timer is created, time is
 * advanced, and then the driven value, the callbacks and the state of the handle are compared.
 * Many tests use single large steps, where the exact value can be worked out; run splits longer
 * spans into frames. The cases cover timing, takeover of a property by a newer tween, pausing and
 * stopping, changes made from inside callbacks, and refused arguments.
 */
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using platform::TweenEase;
using platform::Tweener;
using platform::TweenHandle;
using platform::TweenOptions;
using platform::TweenProperty;
using platform::TweenValue;

namespace {

// A target with two properties, for tests of overwriting and of side-by-side tweens.
struct Point {
    double x = 0;
    double y = 0;
};

// The accessors get the target as a bare void pointer, so these properties may only be used with
// the address of a Point; the casts cannot detect anything else.
const TweenProperty POINT_X{"x", [](void* t) { return static_cast<Point*>(t)->x; },
                            [](void* t, double v) { static_cast<Point*>(t)->x = v; }};
const TweenProperty POINT_Y{"y", [](void* t) { return static_cast<Point*>(t)->y; },
                            [](void* t, double v) { static_cast<Point*>(t)->y = v; }};

TweenOptions withEase(TweenEase ease) {
    TweenOptions options;
    options.ease = ease;
    return options;
}

TweenOptions withDelay(double delay) {
    TweenOptions options;
    options.delay = delay;
    return options;
}

class TweenerTest : public ::testing::Test {
protected:
    // Advances in 16 ms frames on the virtual clock.
    void run(double seconds) {
        const double frame = 0.016;
        // The last step is shortened so that the steps add up to the requested time: run(0.5)
        // makes 31 frames of 0.016 and one of about 0.004. The small threshold keeps a rounding
        // remainder from causing an extra step.
        while (seconds > 1e-12) {
            const double step = seconds < frame ? seconds : frame;
            tweener.advance(step);
            seconds -= step;
        }
    }

    Tweener tweener;
};

TEST_F(TweenerTest, LinearTweenReachesItsEndAndCallsBackOnceAfterLeaving) {
    double value = 10;
    int completions = 0;
    bool stillListedInCallback = true;
    TweenOptions options;
    options.onComplete = [&] {
        ++completions;
        // Asking from inside the callback shows that the tween has already left the tweener by the
        // time its callback runs.
        stillListedInCallback = tweener.hasTweensOf(&value);
    };
    TweenHandle handle = tweener.tween(&value, 1.0, {{TweenValue::VALUE, 20}}, options);

    EXPECT_TRUE(handle.isAlive());
    EXPECT_EQ(handle.target(), &value);
    tweener.advance(0.25);
    EXPECT_DOUBLE_EQ(value, 12.5);
    tweener.advance(0.25);
    EXPECT_DOUBLE_EQ(value, 15);
    EXPECT_EQ(completions, 0);
    // The total is 0.25 + 0.25 + 0.75 = 1.25 s for a tween of 1 s; the surplus must not carry the
    // value past 20.
    tweener.advance(0.75);  // past the end: lands exactly on the end value
    EXPECT_DOUBLE_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(stillListedInCallback);
    EXPECT_FALSE(handle.isAlive());
    EXPECT_EQ(handle.target(), nullptr);
    EXPECT_FALSE(tweener.hasTweensOf(&value));
    tweener.advance(1);
    EXPECT_EQ(completions, 1);
}

// One point on an easing curve. The tween lasts 1 s and runs from 0 to 100, so t is both the
// seconds advanced and the fraction elapsed, and expected is the progress in percent.
struct EaseCase {
    TweenEase ease;
    double t;
    double expected;
};

class TweenEaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseTest, ProgressAtElapsedFraction) {
    const EaseCase c = GetParam();
    Tweener tweener;
    double value = 0;
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}}, withEase(c.ease));
    tweener.advance(c.t);
    EXPECT_NEAR(value, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Easings, TweenEaseTest,
    ::testing::Values(EaseCase{TweenEase::Linear, 0.25, 25}, EaseCase{TweenEase::QuadIn, 0.25, 6.25},
                      EaseCase{TweenEase::QuadIn, 0.5, 25}, EaseCase{TweenEase::QuadOut, 0.25, 43.75},
                      EaseCase{TweenEase::QuadOut, 0.5, 75}, EaseCase{TweenEase::QuadInOut, 0.25, 12.5},
                      EaseCase{TweenEase::QuadInOut, 0.5, 50}, EaseCase{TweenEase::QuadInOut, 0.75, 87.5}));

TEST_F(TweenerTest, StartValuesAreReadWhenTheDelayEnds) {
    double value = 0;
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}}, withDelay(0.5));
    tweener.advance(0.4);
    EXPECT_DOUBLE_EQ(value, 0);  // nothing moves during the delay
    value = 50;                  // changed by someone else before the tween starts
    tweener.advance(0.1);        // the delay ends exactly here
    tweener.advance(0.5);
    // From the new start of 50, half way to 100 is 75. A start value read when the tween was
    // created would give 50 here.
    EXPECT_DOUBLE_EQ(value, 75);
}

TEST_F(TweenerTest, TimeLeftOverFromTheDelayMovesTheTweenInTheSameFrame) {
    double value = 0;
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}}, withDelay(0.5));
    // Of the 0.75 s, 0.5 goes to the delay and the remaining 0.25 moves the tween a quarter of the
    // way.
    tweener.advance(0.75);
    EXPECT_DOUBLE_EQ(value, 25);
}

TEST_F(TweenerTest, GivenStartValueIsWrittenWhenTheTweenStarts) {
    double value = 5;
    TweenOptions options = withDelay(3);
    // With three entries the second is the start value and the third the end, so this runs from 1
    // down to 0. The start must not be written before the delay is over.
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, 1, 0}}, options);
    tweener.advance(2.9);
    EXPECT_DOUBLE_EQ(value, 5);
    tweener.advance(0.1);
    EXPECT_DOUBLE_EQ(value, 1);
    tweener.advance(0.5);
    EXPECT_DOUBLE_EQ(value, 0.5);

    double scale = 7;
    tweener.tween(&scale, 0.5, {{TweenValue::VALUE, 0.1, 2}});
    EXPECT_DOUBLE_EQ(scale, 0.1);  // no delay: written at once
}

TEST_F(TweenerTest, NewTweenOfAPropertyReplacesTheRunningOne) {
    Point p;
    int firstDone = 0;
    TweenOptions first;
    first.onComplete = [&] { ++firstDone; };
    TweenHandle a = tweener.tween(&p, 1.0, {{POINT_X, 100}, {POINT_Y, 100}}, first);
    tweener.advance(0.5);
    ASSERT_DOUBLE_EQ(p.x, 50);

    // Only x is taken over; the first tween keeps driving y.
    TweenHandle b = tweener.tween(&p, 1.0, {{POINT_X, 0}});
    // This is the second half of the first tween, so y reaches 100 and its callback runs even
    // though x was taken from it. The new tween has covered half of its own second.
    tweener.advance(0.5);
    EXPECT_DOUBLE_EQ(p.x, 25);  // from 50 (where it was) towards 0
    EXPECT_DOUBLE_EQ(p.y, 100);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(a.isAlive());
    EXPECT_TRUE(b.isAlive());
}

TEST_F(TweenerTest, TweenLeftWithNothingToDriveEndsWithoutCallback) {
    double value = 0;
    int done = 0;
    TweenOptions options;
    options.onComplete = [&] { ++done; };
    TweenHandle old = tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}}, options);
    tweener.advance(0.5);
    // This takes the only property the old tween had, so the old one ends at once and its callback
    // is dropped. Letting go of the returned handle does not stop the new tween.
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, 150}});
    EXPECT_FALSE(old.isAlive());
    run(2);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(value, 150);
}

TEST_F(TweenerTest, DelayedTweenTakesOverOnlyWhenItStarts) {
    double value = 0;
    TweenHandle running = tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}});
    // Creating a delayed tween leaves the running one alone; the takeover waits until the delay is
    // over.
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, -100}}, withDelay(0.5));
    tweener.advance(0.25);
    EXPECT_TRUE(running.isAlive());
    EXPECT_DOUBLE_EQ(value, 25);
    tweener.advance(0.25);  // the first moves on to 50, then the delayed one starts there and stops it
    EXPECT_FALSE(running.isAlive());
    EXPECT_DOUBLE_EQ(value, 50);
    tweener.advance(0.5);
    // The delayed tween started from 50, so half way to -100 is 50 - 75 = -25.
    EXPECT_DOUBLE_EQ(value, 50 + (-100 - 50) * 0.5);
}

TEST_F(TweenerTest, DifferentTargetsAndPropertiesRunSideBySide) {
    Point p;
    Point q;
    tweener.tween(&p, 1.0, {{POINT_X, 10}});
    tweener.tween(&p, 1.0, {{POINT_Y, 20}});
    tweener.tween(&q, 1.0, {{POINT_X, 30}});
    tweener.advance(1);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
    EXPECT_DOUBLE_EQ(q.x, 30);
}

TEST_F(TweenerTest, ReflectingRepeatGoesThereAndBackWithoutEnd) {
    double scale = 1;
    int done = 0;
    TweenOptions options;
    options.repeat = true;
    options.reflect = true;
    options.onComplete = [&] { ++done; };
    // Each run takes 0.5 s, so there and back takes 1 s. After 1.125 s the third run is a quarter
    // done: 1 - 0.5 * 0.25 = 0.875.
    TweenHandle pulse = tweener.tween(&scale, 0.5, {{TweenValue::VALUE, 0.5}}, options);
    tweener.advance(0.25);
    EXPECT_DOUBLE_EQ(scale, 0.75);
    tweener.advance(0.25);  // end of the first run
    EXPECT_DOUBLE_EQ(scale, 1.0 - 0.5);
    tweener.advance(0.25);  // half way back
    EXPECT_DOUBLE_EQ(scale, 0.75);
    tweener.advance(0.25);
    EXPECT_DOUBLE_EQ(scale, 1);
    tweener.advance(0.125);
    EXPECT_DOUBLE_EQ(scale, 0.875);  // forwards again
    run(60);
    EXPECT_TRUE(pulse.isAlive());
    // A repeating tween never completes, so its callback stays silent however many runs go by.
    EXPECT_EQ(done, 0);
    EXPECT_GE(scale, 0.5);
    EXPECT_LE(scale, 1);
}

TEST_F(TweenerTest, RepeatWithoutReflectStartsEachRunFromTheStart) {
    double value = 0;
    TweenOptions options;
    options.repeat = true;
    tweener.tween(&value, 1.0, {{TweenValue::VALUE, 10}}, options);
    // The first run uses 1 s and the other 0.25 s belongs to the second, which gives 2.5 rather
    // than a value held at 10.
    tweener.advance(1.25);
    EXPECT_DOUBLE_EQ(value, 2.5);
    // The total is now 3.75 s: three whole runs and 0.75 of the fourth, hence 7.5. The remainder
    // has to survive more than one wrap within a single step.
    tweener.advance(2.5);  // several runs in one frame
    EXPECT_DOUBLE_EQ(value, 7.5);
}

TEST_F(TweenerTest, PauseHoldsTweenAndItsDelayUntilResumed) {
    double value = 0;
    double delayed = 0;
    TweenHandle running = tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}});
    TweenHandle waiting = tweener.tween(&delayed, 1.0, {{TweenValue::VALUE, 100}}, withDelay(0.5));
    tweener.advance(0.25);
    running.pause();
    waiting.pause();
    EXPECT_TRUE(running.isPaused());
    // This is longer than both tweens and the delay, so any time that leaked through the pause
    // would show.
    run(5);
    EXPECT_DOUBLE_EQ(value, 25);
    EXPECT_DOUBLE_EQ(delayed, 0);
    EXPECT_TRUE(tweener.hasTweensOf(&value));  // a paused tween is still held
    running.resume();
    waiting.resume();
    tweener.advance(0.25);  // the delayed one had 0.25 s of delay left: it starts now
    EXPECT_DOUBLE_EQ(value, 50);
    EXPECT_DOUBLE_EQ(delayed, 0);
    // The delayed tween started exactly at the end of the previous step, so it has now run for 0.5
    // s.
    tweener.advance(0.5);
    EXPECT_DOUBLE_EQ(delayed, 50);
}

TEST_F(TweenerTest, StopEndsWhereItIsWithoutCallback) {
    double value = 0;
    int done = 0;
    TweenOptions options;
    options.onComplete = [&] { ++done; };
    TweenHandle handle = tweener.tween(&value, 1.0, {{TweenValue::VALUE, 100}}, options);
    tweener.advance(0.5);
    handle.stop();
    // This runs well past the original end, to show that neither the value nor the callback
    // follows later.
    run(2);
    EXPECT_DOUBLE_EQ(value, 50);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tweener.hasTweensOf(&value));
    // Calls on an ended handle do nothing.
    handle.pause();
    handle.resume();
    handle.stop();
    // The pause before this had no effect: an ended tween does not report itself as paused.
    EXPECT_FALSE(handle.isPaused());
}

TEST_F(TweenerTest, HandleOfAnEndedTweenStaysDeadWhenItsSlotIsReused) {
    double a = 0;
    double b = 0;
    TweenHandle old = tweener.tween(&a, 0.1, {{TweenValue::VALUE, 1}});
    // This ends the first tween, so its place is free before the next one is made.
    tweener.advance(0.2);
    TweenHandle fresh = tweener.tween(&b, 1.0, {{TweenValue::VALUE, 1}});
    EXPECT_FALSE(old.isAlive());
    old.stop();  // must not stop the tween that now uses the same slot
    EXPECT_TRUE(fresh.isAlive());
    // Comparison must also tell the two apart, even if both refer to the same slot.
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenerTest, TimersCompleteAfterTheirTimeAndAZeroTimerAtOnce) {
    std::vector<int> fired;
    tweener.delayedCall(0, [&] { fired.push_back(0); });
    EXPECT_EQ(fired, std::vector<int>{0});  // inside the call that made it

    // The longer timer is made first, so the order of firing has to come from the times and not
    // from the order of creation.
    TweenHandle two = tweener.delayedCall(2, [&] { fired.push_back(2); });
    TweenHandle one = tweener.delayedCall(1, [&] { fired.push_back(1); });
    EXPECT_TRUE(two.isTimer());
    // A timer drives nothing, so a null target does not mean that it has ended; isAlive answers
    // that.
    EXPECT_EQ(two.target(), nullptr);
    // 62 frames of 0.016 make 0.992 s, just short of the first timer. The next frame reaches 1.008
    // and fires it.
    run(0.992);
    EXPECT_EQ(fired, std::vector<int>{0});
    run(0.016);
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    EXPECT_FALSE(one.isAlive());
    run(1.0);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2}));
}

// Callbacks keep what they capture (here a shared node) until they have run, then let it go.
TEST_F(TweenerTest, CallbacksHoldTheirCapturesUntilTheyRun) {
    auto held = std::make_shared<int>(0);
    // The weak pointer observes the shared value without keeping it alive, so it expires when the
    // last capture is released.
    std::weak_ptr<int> watch = held;
    tweener.delayedCall(1, [held] { ++*held; });
    TweenOptions options;
    options.onComplete = [held, &watch] { EXPECT_FALSE(watch.expired()); };
    TweenOptions copy = options;  // options are copied like values
    double value = 0;
    tweener.tween(&value, 0.5, {{TweenValue::VALUE, 1}}, copy);
    // The test gives up its own references here: the local pointer and the callbacks in both
    // options objects. What still holds the value is the tween's callback and the timer's.
    held.reset();
    options.onComplete = nullptr;
    copy.onComplete = nullptr;
    run(0.5);
    EXPECT_FALSE(watch.expired());  // the timer still holds it
    run(0.5);
    // The timer has run after 1 s in total and must have released its capture, the last one left.
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenerTest, AnEmptyFunctionGivesNoCallback) {
    TweenOptions options;
    // An empty std::function has to arrive as no callback at all; calling it would throw
    // std::bad_function_call.
    options.onComplete = std::function<void()>();
    EXPECT_FALSE(options.onComplete);
    double value = 0;
    tweener.tween(&value, 0, {{TweenValue::VALUE, 1}}, options);  // completes at once, calls nothing
    EXPECT_DOUBLE_EQ(value, 1);
    // A null callback is accepted for a timer too, and a zero delay makes it complete inside this
    // call.
    tweener.delayedCall(0, nullptr);
}

TEST_F(TweenerTest, TimersCanBePausedAndStopped) {
    int fired = 0;
    TweenHandle timer = tweener.delayedCall(1, [&] { ++fired; });
    // The two timers add different amounts, so the count shows which of them ran.
    TweenHandle other = tweener.delayedCall(1, [&] { fired += 10; });
    timer.pause();
    other.stop();
    run(3);
    EXPECT_EQ(fired, 0);
    timer.resume();
    // The timer was paused before any time had passed, so it still needs its full second.
    run(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenerTest, ZeroLengthTweenWritesItsEndAndCompletesAtOnce) {
    double value = 3;
    int done = 0;
    TweenOptions options;
    options.onComplete = [&] { ++done; };
    TweenHandle handle = tweener.tween(&value, 0, {{TweenValue::VALUE, 9}}, options);
    // No advance has been made: the end value and the callback both belong to the call that
    // created the tween.
    EXPECT_DOUBLE_EQ(value, 9);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(handle.isAlive());
}

TEST_F(TweenerTest, ResetStopsAndForgetsEverythingWithoutCallbacks) {
    double a = 0;
    double b = 0;
    int callbacks = 0;
    TweenOptions options;
    options.onComplete = [&] { ++callbacks; };
    TweenHandle tween = tweener.tween(&a, 1, {{TweenValue::VALUE, 1}}, options);
    // This one is still in its delay when the reset comes, so its value must never be touched.
    tweener.tween(&b, 1, {{TweenValue::VALUE, 1}}, withDelay(1));
    TweenHandle timer = tweener.delayedCall(0.5, [&] { ++callbacks; });
    tweener.advance(0.25);
    tweener.reset();
    EXPECT_EQ(tweener.aliveCount(), 0u);
    EXPECT_FALSE(tween.isAlive());
    EXPECT_FALSE(timer.isAlive());
    run(3);
    EXPECT_EQ(callbacks, 0);
    // A reset leaves values where they are: a quarter of the way, neither put back nor moved to
    // the end.
    EXPECT_DOUBLE_EQ(a, 0.25);
    EXPECT_DOUBLE_EQ(b, 0);
}

TEST_F(TweenerTest, ResetFromACallbackKeepsWhatIsMadeAfterIt) {
    double value = 0;
    double other = 0;
    int fired = 0;
    tweener.tween(&other, 10, {{TweenValue::VALUE, 10}});
    // The reset happens while advance is still working through its tweens and timers, and new ones
    // are added straight after it. Those must survive, while everything made earlier must not.
    tweener.delayedCall(0.5, [&] {
        tweener.reset();
        tweener.delayedCall(1, [&] { ++fired; });
        tweener.tween(&value, 1, {{TweenValue::VALUE, 1}});
    });
    // It is due in the same step as the timer above; if it still ran, the count would be off by
    // 100.
    tweener.delayedCall(0.5, [&] { fired += 100; });  // stopped by the reset before it runs
    tweener.advance(0.5);
    // Just the new timer and the new tween are left; the ten-second tween went with the reset.
    EXPECT_EQ(tweener.aliveCount(), 2u);
    // The value is taken as it stands, so the later check only asks that it has not moved since.
    const double otherAtReset = other;
    run(1.1);
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(value, 1);
    EXPECT_DOUBLE_EQ(other, otherAtReset);
}

TEST_F(TweenerTest, TweensMadeInACallbackFirstMoveInTheNextFrame) {
    double scale = 0;
    // Declared outside the callback, which captures it by reference and fills it in when the first
    // tween completes.
    TweenHandle pulse;
    TweenOptions scaleIn;
    scaleIn.onComplete = [&] {
        TweenOptions options;
        options.repeat = true;
        options.reflect = true;
        options.ease = TweenEase::QuadInOut;
        pulse = tweener.tween(&scale, 1, {{TweenValue::VALUE, 0.9}}, options);
    };
    tweener.tween(&scale, 0.5, {{TweenValue::VALUE, 1}}, scaleIn);
    tweener.advance(0.5);
    // The new tween begins at the value the first one reached and gets no share of the frame that
    // created it, so scale is still exactly 1.
    EXPECT_DOUBLE_EQ(scale, 1);
    EXPECT_TRUE(pulse.isAlive());
    tweener.advance(0.5);
    // At half time QuadInOut gives exactly half the progress, so 1 moves half way to 0.9.
    EXPECT_DOUBLE_EQ(scale, 0.95);
}

TEST_F(TweenerTest, KillTweensOfEndsOnlyThatTargetsTweens) {
    Point p;
    Point q;
    int timerFired = 0;
    tweener.tween(&p, 1, {{POINT_X, 1}});
    // A tween still waiting for its delay belongs to its target as well and must be ended with the
    // others.
    tweener.tween(&p, 1, {{POINT_Y, 1}}, withDelay(0.5));
    tweener.tween(&q, 1, {{POINT_X, 1}});
    // A timer has no target, so ending the tweens of p must leave it running.
    tweener.delayedCall(0.5, [&] { ++timerFired; });
    tweener.killTweensOf(&p);
    EXPECT_FALSE(tweener.hasTweensOf(&p));
    EXPECT_TRUE(tweener.hasTweensOf(&q));
    run(2);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 0);
    EXPECT_DOUBLE_EQ(q.x, 1);
    EXPECT_EQ(timerFired, 1);
}

// A step backwards in time must not carry the value below its start.
TEST_F(TweenerTest, NegativeTimeMovesNothing) {
    double value = 0;
    tweener.tween(&value, 1, {{TweenValue::VALUE, 1}});
    tweener.advance(-5);
    EXPECT_DOUBLE_EQ(value, 0);
}

TEST_F(TweenerTest, MisuseIsRefused) {
    double value = 0;
    EXPECT_THROW(tweener.tween(nullptr, 1, {{TweenValue::VALUE, 1}}), std::logic_error);
    EXPECT_THROW(tweener.tween(&value, 1, {}), std::logic_error);
    TweenOptions endless;
    endless.repeat = true;
    // With zero length and endless repeats, no amount of time would ever use up a run, so the
    // combination is refused.
    EXPECT_THROW(tweener.tween(&value, 0, {{TweenValue::VALUE, 1}}, endless), std::logic_error);
    // A property without accessors can be neither read nor written, and it is refused at the call
    // instead of failing when the tween starts.
    const TweenProperty broken{"broken", nullptr, nullptr};
    EXPECT_THROW(tweener.tween(&value, 1, {{broken, 1}}), std::logic_error);
    // The refused calls must leave nothing half made behind in the tweener.
    EXPECT_EQ(tweener.aliveCount(), 0u);
}

}  // namespace
