/*
 * Checks that a signal calls its listeners in order, tolerates changes made during a dispatch, and
 * drops one-time listeners after their call.
 */
#include "platform/runtime/EventSignal.h"

#include <gtest/gtest.h>

#include <vector>

using platform::EventSignal;
using platform::ListenerId;

TEST(EventSignal, CallsListenersInTheOrderAdded) {
    EventSignal<int> signal;
    std::vector<int> calls;
    signal.add([&](int v) { calls.push_back(v * 10 + 1); });
    signal.add([&](int v) { calls.push_back(v * 10 + 2); });
    signal.dispatch(3);
    EXPECT_EQ(calls, (std::vector<int>{31, 32}));
}

TEST(EventSignal, ChangesDuringADispatchTakeEffectSafely) {
    EventSignal<> signal;
    std::vector<int> calls;
    ListenerId second = 0;
    signal.add([&] {
        calls.push_back(1);
        // Captured by reference because the id is assigned only after this listener is added.
        // Removed before its turn, the second listener must stay silent.
        signal.remove(second);
        // Many additions force the list to grow while this listener runs.
        for (int i = 0; i < 100; ++i) {
            signal.add([&] { calls.push_back(3); });
        }
    });
    second = signal.add([&] { calls.push_back(2); });
    signal.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // Two listeners minus one removed plus 100 added makes 101; the additions stay silent until a
    // later dispatch.
    EXPECT_EQ(signal.size(), 101u);
}

TEST(EventSignal, OnceListenersAndRemoveAll) {
    EventSignal<> signal;
    int once = 0;
    int always = 0;
    signal.addOnce([&] { ++once; });
    ListenerId id = signal.add([&] { ++always; });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    EXPECT_TRUE(signal.has(id));
    signal.removeAll();
    signal.dispatch();
    EXPECT_EQ(always, 2);
    EXPECT_TRUE(signal.empty());
}
