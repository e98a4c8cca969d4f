/*
 * Pins down how signals treat their listeners, above all when the list changes while a dispatch is
 * running. Listeners write to one log, so a single comparison covers both who was called and in
 * what order. A listener added during a dispatch waits for the next one, whereas a removal takes
 * effect at once, even for an outer dispatch that is still under way. The last tests cover the
 * variants that pass one or two arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/entities/Signal0.h"
#include "framework/entities/Signal1.h"
#include "framework/entities/Signal2.h"

namespace {

// Records every call in one shared log, so the order across listeners is visible.
struct Recorder {
    // Not owned: the log must outlive the recorder and every dispatch that reaches it.
    std::vector<std::string>* log;
    std::string name;
    void onSignal() { log->push_back(name); }
    void onValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void onPair(int a, const std::string& b) { log->push_back(name + ":" + std::to_string(a) + b); }
};

class SignalTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Signal0 signal;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    Recorder c{&log, "c"};
    Recorder d{&log, "d"};
};

// A plain function has no object to keep state in, so its calls are counted here; the test that
// uses it sets the count to 0 first.
int freeCalls = 0;
void freeListener() {
    ++freeCalls;
}

TEST_F(SignalTest, AddingTheSameListenerTwiceRegistersItOnce) {
    signal.add(&a, &Recorder::onSignal);
    signal.add(&a, &Recorder::onSignal);
    // The second add found the same object and member and was ignored, so one dispatch logs "a"
    // once.
    EXPECT_EQ(signal.numListeners(), 1);
    signal.dispatch();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(SignalTest, ListenerIdentityIsObjectAndMemberOrTheFunctionOrTheToken) {
    signal.add(&a, &Recorder::onSignal);
    signal.add(&b, &Recorder::onSignal);  // same member, other object: another listener
    freeCalls = 0;
    signal.add(&freeListener);
    signal.add(&freeListener);
    // Only the address serves as identity; the value is not used.
    int token = 0;
    int closureCalls = 0;
    signal.add(&token, [&closureCalls] { ++closureCalls; });
    signal.add(&token, [&closureCalls] { closureCalls += 100; });  // same token: ignored
    // The four are a, b, the free function and the first closure. The repeated function and the
    // second closure under the same token do not count.
    EXPECT_EQ(signal.numListeners(), 4);
    signal.dispatch();
    EXPECT_EQ(freeCalls, 1);
    // A replaced closure would give 100 here, and two registered ones 101.
    EXPECT_EQ(closureCalls, 1);

    // Each removal names its listener by a different kind of identity, which leaves only b.
    signal.remove(&token);
    signal.remove(&freeListener);
    signal.remove(&a, &Recorder::onSignal);
    EXPECT_EQ(signal.numListeners(), 1);
    EXPECT_TRUE(signal.has(&b, &Recorder::onSignal));
}

TEST_F(SignalTest, ClosureWithoutTokenIsRemovedByTheIdentityAddReturned) {
    int calls = 0;
    // Without a token each add yields a new identity, so both closures are registered and the
    // returned value is the way to remove one of them.
    ListenerId first = signal.add([&calls] { ++calls; });
    ListenerId second = signal.add([&calls] { calls += 10; });
    EXPECT_NE(first, second);
    signal.dispatch();
    EXPECT_EQ(calls, 11);
    signal.remove(first);
    signal.dispatch();
    // The first dispatch gave 1 + 10 = 11; with the first closure gone, the second adds only 10.
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(signal.numListeners(), 1);
}

TEST_F(SignalTest, RemovingAnUnregisteredListenerDoesNothing) {
    signal.add(&a, &Recorder::onSignal);
    // The member matches the registered listener but the object does not, and both have to match.
    signal.remove(&b, &Recorder::onSignal);
    EXPECT_EQ(signal.numListeners(), 1);
}

TEST_F(SignalTest, ListenerAddedDuringDispatchIsFirstCalledByTheNext) {
    signal.add([&] {
        log.push_back("adder");
        // Runs in both dispatches; the second time b is already registered, so the add is ignored
        // and b is logged once.
        signal.add(&b, &Recorder::onSignal);
    });
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    // A waiting listener already counts, although it has not been called yet.
    EXPECT_EQ(signal.numListeners(), 2);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "adder", "b"}));
}

TEST_F(SignalTest, ListenerRemovingItselfAndTheNextLetsTheRestRun) {
    int token = 0;
    // Removes the listener being called and the one right after it, so the running dispatch loses
    // both its current place and its next step and must still reach c and d.
    signal.add(&token, [&] {
        log.push_back("self");
        signal.remove(&token);
        signal.remove(&b, &Recorder::onSignal);
    });
    signal.add(&b, &Recorder::onSignal);
    signal.add(&c, &Recorder::onSignal);
    signal.add(&d, &Recorder::onSignal);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "c", "d"}));
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "c", "d", "c", "d"}));
    EXPECT_EQ(signal.numListeners(), 2);
}

TEST_F(SignalTest, ListenerRemovedLaterInTheListIsNotCalled) {
    signal.add([&] {
        log.push_back("first");
        // c was registered when the dispatch began, but its turn has not come yet, so the removal
        // must still keep it from being called.
        signal.remove(&c, &Recorder::onSignal);
    });
    signal.add(&b, &Recorder::onSignal);
    signal.add(&c, &Recorder::onSignal);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b"}));
}

TEST_F(SignalTest, ListenerRemovedAndAddedAgainDuringDispatchJoinsAtTheEnd) {
    // Limits the move to the first dispatch. Repeating it would put b back among the waiting
    // listeners each time, and b would never be called.
    bool moveB = true;
    signal.add([&] {
        log.push_back("first");
        if (!moveB)
            return;
        moveB = false;
        signal.remove(&b, &Recorder::onSignal);
        signal.add(&b, &Recorder::onSignal);
    });
    signal.add(&b, &Recorder::onSignal);
    signal.add(&c, &Recorder::onSignal);
    signal.dispatch();
    // b gave up its old place and is treated as newly added, so this dispatch passes it by; the
    // next one calls it after c.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "c"}));
    log.clear();
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "c", "b"}));
}

TEST_F(SignalTest, OnceListenerIsCalledByOneDispatchAndIgnoresReAddDuringItsCall) {
    int token = 0;
    int calls = 0;
    // Declared before the listener that calls it and filled in afterwards, since its own closure
    // registers under the same token.
    std::function<void()> readd;
    signal.addOnce(&token, [&] {
        ++calls;
        readd();
    });
    readd = [&] { signal.addOnce(&token, [&] { calls += 100; }); };
    signal.dispatch();
    signal.dispatch();
    // If the add made during the call had been accepted, the second dispatch would have raised
    // this to 101.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.numListeners(), 0);
}

TEST_F(SignalTest, NodeReusedFromAOnceListenerServesAPlainListenerOnEveryDispatch) {
    signal.addOnce(&a, &Recorder::onSignal);
    signal.dispatch();
    // If a called-once mark stayed behind from the previous listener, b would be dropped after one
    // dispatch and the log would end at "a", "b".
    signal.add(&b, &Recorder::onSignal);
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(SignalTest, OnceListenerThatRemovesItselfIsNotRemovedTwice) {
    int token = 0;
    signal.addOnce(&token, [&] {
        log.push_back("once");
        // The signal also drops a once listener by itself, so two removals meet here. Only one may
        // count, or the number below would not be 1 for the remaining b.
        signal.remove(&token);
    });
    signal.add(&b, &Recorder::onSignal);
    signal.dispatch();
    EXPECT_EQ(signal.numListeners(), 1);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "b", "b"}));
}

TEST_F(SignalTest, RemoveAllDuringDispatchStopsItAndDropsListenersAddedMeanwhile) {
    signal.add([&] {
        log.push_back("first");
        signal.add(&d, &Recorder::onSignal);
        // Has to drop three groups: the listener being called, b and c still to come, and d, which
        // is only waiting.
        signal.removeAll();
    });
    signal.add(&b, &Recorder::onSignal);
    signal.add(&c, &Recorder::onSignal);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(signal.numListeners(), 0);
    signal.dispatch();
    EXPECT_EQ(log.size(), 1u);

    // Every removed listener can be added again.
    signal.add(&b, &Recorder::onSignal);
    signal.add(&c, &Recorder::onSignal);
    signal.add(&d, &Recorder::onSignal);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b", "c", "d"}));
}

TEST_F(SignalTest, RemovingAWaitingListenerDuringDispatchKeepsItOut) {
    signal.add([&] {
        signal.add(&b, &Recorder::onSignal);
        signal.add(&c, &Recorder::onSignal);
        // b has not joined the list proper yet, so the removal must find it among the waiting
        // listeners.
        signal.remove(&b, &Recorder::onSignal);
    });
    signal.dispatch();
    // The closure and c. In the second dispatch b is added and removed again, so only c gets
    // logged.
    EXPECT_EQ(signal.numListeners(), 2);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
}

TEST_F(SignalTest, NestedDispatchNeverCallsARemovedListener) {
    int depth = 0;
    signal.add([&] {
        log.push_back("outer" + std::to_string(depth));
        // The count goes up before the inner dispatch starts, so the inner call sees 1 and does
        // not dispatch again; otherwise the recursion would not end.
        if (depth++ == 0) {
            signal.dispatch();
            // By now the inner dispatch has called c, but the outer one has not reached it and
            // must skip it.
            signal.remove(&c, &Recorder::onSignal);
        }
    });
    signal.add(&b, &Recorder::onSignal);
    signal.add(&c, &Recorder::onSignal);
    signal.dispatch();
    // inner dispatch: outer1, b, c; then the outer one goes on with b only.
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "b", "c", "b"}));
}

TEST_F(SignalTest, ClosureStateSurvivesItsOwnRemovalDuringItsCall) {
    int token = 0;
    std::string captured = "a long capture that does not fit in a small string buffer";
    std::string seen;
    // The text is captured by value and so lives inside the closure. It is read after the removal,
    // which works only if the closure is kept until its call ends.
    signal.add(&token, [&, captured] {
        signal.remove(&token);
        seen = captured;
    });
    signal.dispatch();
    EXPECT_EQ(seen, captured);
}

TEST(SignalArgumentsTest, DispatchPassesArgumentsInRegistrationOrder) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    Signal1<int> one;
    one.add(&a, &Recorder::onValue);
    one.add(&b, &Recorder::onValue);
    one.dispatch(7);
    Signal2<int, std::string> two;
    // Registered in the opposite order to the first signal, so the expected log shows that
    // registration decides the order and not the objects.
    two.add(&b, &Recorder::onPair);
    two.add(&a, &Recorder::onPair);
    two.dispatch(1, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "b:1x", "a:1x"}));
}

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {
    // Differs from the listener's initial 0, so a seen value of 3 proves that the Derived object
    // was read.
    int id = 3;
};
struct DerivedListener {
    int seen = 0;
    void onDerived(Derived* derived) { seen = derived->id; }
    // Const, and taking the signal's own argument type, to show that such a handler can be
    // registered beside the non-const one.
    void onConst(Base*) const {}
};

TEST(SignalArgumentsTest, HandlerMayTakeTheArgumentsDerivedType) {
    Signal1<Base*> signal;
    DerivedListener listener;
    // The signal carries Base pointers while this handler wants a Derived pointer, so it is only
    // fit for dispatches that really pass a Derived.
    signal.add(&listener, &DerivedListener::onDerived);
    signal.add(&listener, &DerivedListener::onConst);
    EXPECT_EQ(signal.numListeners(), 2);
    Derived derived;
    signal.dispatch(&derived);
    EXPECT_EQ(listener.seen, 3);
}

}  // namespace
