/*
 * Checks the order and timing rules of UpdateSignal by letting listeners write into a shared list
 * or counter and comparing it after each dispatch. Listeners run newest first, and the cases
 * change the signal from inside a running dispatch: adding, removing and dispatching again.
 * Additions wait for the next dispatch, while removals take effect at once.
 */
#include "platform/scene/UpdateSignal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ListenerId;
using platform::UpdateSignal;

TEST(UpdateSignal, CallsTheMostRecentlyAddedListenerFirstWithTheFrameTime) {
    UpdateSignal signal;
    std::vector<std::string> calls;
    signal.add([&](int ms) { calls.push_back("a" + std::to_string(ms)); });
    signal.add([&](int ms) { calls.push_back("b" + std::to_string(ms)); });
    signal.add([&](int ms) { calls.push_back("c" + std::to_string(ms)); });
    signal.dispatch(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"c16", "b16", "a16"}));
}

TEST(UpdateSignal, AListenerAddedDuringADispatchFirstHearsTheNextOne) {
    UpdateSignal signal;
    std::vector<std::string> calls;
    bool added = false;
    signal.add([&](int) {
        calls.push_back("old");
        if (!added) {
            added = true;
            signal.add([&](int) { calls.push_back("new"); });
            // Added last, so in the next dispatch it runs before "new", which in turn runs before
            // "old".
            signal.addOnce([&](int) { calls.push_back("once"); });
        }
    });
    signal.dispatch(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"old"}));
    calls.clear();
    signal.dispatch(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "new", "old"}));
}

TEST(UpdateSignal, OneTimeListenersRunOnceEvenWhenTheyDispatchAgain) {
    UpdateSignal signal;
    int count = 0;
    signal.addOnce([&](int) {
        ++count;
        // The listener must be off the list before it is called; if it were removed only
        // afterwards, this call would recurse without end.
        signal.dispatch(1);  // nested dispatch must not call it again
    });
    signal.dispatch(16);
    signal.dispatch(16);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(signal.size(), 0u);
}

TEST(UpdateSignal, AListenerRemovedDuringADispatchIsNotCalledLaterInIt) {
    UpdateSignal signal;
    std::vector<std::string> calls;
    // Added first, so it runs last: when the newer listener removes it, its turn in the same
    // dispatch is still to come.
    ListenerId older = signal.add([&](int) { calls.push_back("older"); });
    signal.add([&](int) {
        calls.push_back("newer");
        // On the second dispatch the id is already gone, and removing it again must be harmless.
        signal.remove(older);
    });
    signal.dispatch(16);
    signal.dispatch(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "newer"}));
}

TEST(UpdateSignal, RemovingAnUnknownOrRemovedListenerDoesNothing) {
    UpdateSignal signal;
    int count = 0;
    ListenerId id = signal.add([&](int) { ++count; });
    EXPECT_TRUE(signal.remove(id));
    EXPECT_FALSE(signal.remove(id));
    EXPECT_FALSE(signal.remove(12345));
    signal.dispatch(16);
    EXPECT_EQ(count, 0);
}

// The scene manager pattern: a one-time listener added from inside a dispatch by a listener that
// runs later (an older one) still waits for the next update, and runs before the older listeners.
TEST(UpdateSignal, DeferredTeardownRunsOnTheNextUpdateBeforeOlderListeners) {
    UpdateSignal signal;
    std::vector<std::string> calls;
    signal.add([&](int) { calls.push_back("scene update"); });
    signal.add([&](int) {
        calls.push_back("tap handler sets scene");
        // Adds the exit listener in the first dispatch only: calls holds 1 entry then, but 4 when
        // this line is reached in the second.
        if (calls.size() < 3) {
            signal.addOnce([&](int) { calls.push_back("old scene exits"); });
        }
    });
    signal.dispatch(16);
    signal.dispatch(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"tap handler sets scene", "scene update", "old scene exits",
                                               "tap handler sets scene", "scene update"}));
}
