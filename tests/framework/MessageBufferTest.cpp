/*
 * Exercises a message queue that takes its messages from an object pool and hands them to
 * processors registered per message class. A message is created through the buffer, enqueued,
 * handed to its processors by an update, reset, returned to the pool and then announced as
 * removed. Disposal takes another path: queued messages are announced and deleted without being
 * pooled. Much of the file covers processors that change the buffer while it is handing a message
 * to them, by enqueuing, disposing or altering registrations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utility/FunctionalMessageProcessor.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"

namespace {

struct HitMessage : BaseMessage {
    int damage = 0;
    // Runs when the message goes back to the pool, so the next user of the object doesn't see old
    // damage.
    void recycle() override { damage = 0; }
};
// Adds nothing to its base. It exists to show that processors are looked up by exact class and not
// by inheritance.
struct CriticalHitMessage : HitMessage {};
struct DeathMessage : BaseMessage {};

// A message that is always made in one and the same place while that place is free, as an allocator
// often does with the memory of an object just deleted.
struct SlotMessage : BaseMessage {
    // The first live object gets the slot. A second one made while the slot is taken, or a larger
    // derived object, falls back to the global heap.
    static void* operator new(std::size_t size) {
        if (size <= sizeof(slot) && !slotTaken) {
            slotTaken = true;
            return slot;
        }
        return ::operator new(size);
    }
    // Has to tell the two sources apart, because the static slot must not reach the global
    // operator delete.
    static void operator delete(void* p) noexcept {
        if (p == slot) {
            slotTaken = false;
        } else {
            ::operator delete(p);
        }
    }
    // Raw bytes have no alignment of their own, so the strictest fundamental alignment is
    // requested to let any ordinary object be built here.
    alignas(std::max_align_t) static inline unsigned char slot[64];
    static inline bool slotTaken = false;
};

class MessageBufferTest : public ::testing::Test {
protected:
    // The caller must enqueue the message or hand it back to the pool, as creating it doesn't
    // queue it.
    HitMessage* hit(int damage) {
        auto* message = buffer.createMessage<HitMessage>();
        message->damage = damage;
        return message;
    }

    // Declared before the buffer, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the pool outlives the buffer.
    ObjectPool pool{1};
    MessageBuffer buffer{pool};
    std::vector<std::string> log;
    FunctionalMessageProcessor hits = FunctionalMessageProcessor::of<HitMessage>(
        [this](HitMessage* message) { log.push_back("hit " + std::to_string(message->damage)); });
};

TEST_F(MessageBufferTest, UpdateOnAnEmptyBufferDoesNothing) {
    buffer.registerProcessor(&hits);
    buffer.update();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buffer.peek(), nullptr);
}

TEST_F(MessageBufferTest, OneMessageIsHandledPerUpdateOldestFirstAndReturnedReset) {
    buffer.registerProcessor(&hits);
    HitMessage* first = hit(1);
    buffer.enqueue(first);
    buffer.enqueue(hit(2));
    buffer.enqueue(hit(3));
    EXPECT_EQ(buffer.peek(), first);
    EXPECT_EQ(buffer.size(), 3u);
    std::vector<int> removedDamage;
    buffer.onMessageRemoved = [&](BaseMessage* message) {
        // The cast holds because this test enqueues nothing but HitMessage objects.
        removedDamage.push_back(static_cast<HitMessage*>(message)->damage);
    };
    buffer.update();
    EXPECT_EQ(log, (std::vector<std::string>{"hit 1"}));
    EXPECT_EQ(buffer.size(), 2u);
    buffer.update();
    buffer.update();
    EXPECT_EQ(log, (std::vector<std::string>{"hit 1", "hit 2", "hit 3"}));
    EXPECT_EQ(removedDamage, (std::vector<int>{0, 0, 0}));  // already reset when announced
    EXPECT_EQ(buffer.peek(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
    // Back in the pool: the last returned is the next fetched.
    EXPECT_FALSE(pool.isRecyclable(first));
    EXPECT_FALSE(first->isQueued());
    pool.recycle(buffer.createMessage<HitMessage>());
}

// A missing processor must not leave the message stuck at the head of the queue. Getting the same
// pointer from the next createMessage shows that it was pooled.
TEST_F(MessageBufferTest, MessageWithoutProcessorIsStillReturned) {
    DeathMessage* death = buffer.createMessage<DeathMessage>();
    buffer.enqueue(death);
    buffer.update();
    EXPECT_EQ(buffer.peek(), nullptr);
    EXPECT_FALSE(pool.isRecyclable(death));
    EXPECT_EQ(buffer.createMessage<DeathMessage>(), death);
    pool.recycle(death);
}

TEST_F(MessageBufferTest, ProcessorsOfAClassRunInRegistrationOrderAndOnlyForTheExactClass) {
    // This constructor takes the class key separately and a handler for BaseMessage, whereas of()
    // derives the key from its type argument and passes the typed message.
    FunctionalMessageProcessor second(ClassKey::of<HitMessage>(),
                                      [this](BaseMessage*) { log.push_back("second"); });
    buffer.registerProcessor(&hits);
    buffer.registerProcessor(&second);
    buffer.enqueue(hit(4));
    buffer.enqueue(buffer.createMessage<CriticalHitMessage>());
    buffer.update();
    buffer.update();  // the subclass message reaches no processor of the base class
    EXPECT_EQ(log, (std::vector<std::string>{"hit 4", "second"}));
}

TEST_F(MessageBufferTest, EnqueuingAQueuedMessageFails) {
    MessageBuffer other(pool);
    HitMessage* alone = hit(1);
    buffer.enqueue(alone);
    // The queued mark belongs to the message and not to a buffer, so a different buffer must
    // refuse it as well.
    for (MessageBuffer* target : {&buffer, &other}) {
        try {
            target->enqueue(alone);
            FAIL() << "queued message accepted";
        } catch (const std::logic_error& error) {
            // The text is compared literally, spelling included, so a change to the message in the
            // buffer must be made here too.
            EXPECT_STREQ(error.what(), "This message is in use, ensure it is not all ready in a buffer...");
        }
    }
    buffer.update();
    EXPECT_EQ(buffer.peek(), nullptr);
}

TEST_F(MessageBufferTest, RegisteringAProcessorTwiceFails) {
    buffer.registerProcessor(&hits);
    try {
        buffer.registerProcessor(&hits);
        FAIL() << "second registration accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Processor all ready in use");
    }
    buffer.enqueue(hit(1));
    buffer.update();
    // One log entry shows that the refused second registration left the first one in place and
    // added no duplicate.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessageBufferTest, UnregisteredAndClearedProcessorsAreNotCalled) {
    buffer.unregisterProcessor(&hits);  // not registered: nothing happens
    buffer.registerProcessor(&hits);
    buffer.unregisterProcessor(&hits);
    // With no processor left the message is still consumed by the update, so the next part starts
    // with an empty queue.
    buffer.enqueue(hit(1));
    buffer.update();
    buffer.registerProcessor(&hits);
    buffer.clearProcessors();
    buffer.enqueue(hit(2));
    buffer.update();
    EXPECT_TRUE(log.empty());
}

// An update handles one message. The DeathMessage is handled in the first update and the hit it
// causes joins the queue behind it, to be logged by the second.
TEST_F(MessageBufferTest, MessageEnqueuedByAProcessorWaitsForALaterUpdate) {
    FunctionalMessageProcessor chain =
        FunctionalMessageProcessor::of<DeathMessage>([this](DeathMessage*) { buffer.enqueue(hit(7)); });
    buffer.registerProcessor(&chain);
    buffer.registerProcessor(&hits);
    buffer.enqueue(buffer.createMessage<DeathMessage>());
    buffer.update();
    EXPECT_TRUE(log.empty());
    buffer.update();
    EXPECT_EQ(log, (std::vector<std::string>{"hit 7"}));
}

TEST_F(MessageBufferTest, ProcessorThatDisposesTheBufferEndsTheUpdate) {
    // Registered ahead of hits, so a logged hit would show that the hand-out went on after the
    // disposal.
    FunctionalMessageProcessor stopper =
        FunctionalMessageProcessor::of<HitMessage>([this](HitMessage*) { buffer.dispose(); });
    buffer.registerProcessor(&stopper);
    buffer.registerProcessor(&hits);
    HitMessage* handled = hit(1);
    buffer.enqueue(handled);
    buffer.enqueue(hit(2));
    std::vector<BaseMessage*> removed;
    buffer.onMessageRemoved = [&](BaseMessage* message) { removed.push_back(message); };
    buffer.update();
    // The processors after the one that disposed are not called, and both messages left the
    // queue through the disposal, not through the pool.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(removed.size(), 2u);
    // The message being handled still counts as queued while its processors run, so the disposal
    // announces it too, ahead of the waiting one.
    EXPECT_EQ(removed.front(), handled);
    EXPECT_EQ(buffer.peek(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
    // A further update must not announce or process the disposed messages again.
    buffer.update();
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(MessageBufferTest, DisposeHandsQueuedMessagesOverWithoutPoolingThem) {
    buffer.registerProcessor(&hits);
    HitMessage* a = hit(1);
    HitMessage* b = hit(2);
    buffer.enqueue(a);
    buffer.enqueue(b);
    std::vector<BaseMessage*> removed;
    std::vector<bool> queuedWhenRemoved;
    buffer.onMessageRemoved = [&](BaseMessage* message) {
        removed.push_back(message);
        // The message is still alive during the callback and its queued mark is already cleared.
        // After dispose the test compares pointer values and doesn't read the messages.
        queuedWhenRemoved.push_back(message->isQueued());
    };
    buffer.dispose();
    EXPECT_EQ(removed, (std::vector<BaseMessage*>{a, b}));
    EXPECT_EQ(queuedWhenRemoved, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buffer.peek(), nullptr);
    // Neither went back to the pool.
    ::testing::internal::CaptureStderr();
    // The pool prints its counts to stderr, which is captured to read them: two objects were
    // created and none lies in the pool.
    pool.print();
    const std::string sizes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sizes.find("HitMessage total size 2 current size 0"), std::string::npos) << sizes;
}

// The new message has the same address as the one being handled. An update that compared pointers
// to see whether its message was still at the head would be misled, and would recycle a message
// that hasn't been handled yet.
TEST_F(MessageBufferTest, MessageEnqueuedWhereADisposedOneWasIsKeptForTheNextUpdate) {
    int calls = 0;
    BaseMessage* replacement = nullptr;
    FunctionalMessageProcessor restarter = FunctionalMessageProcessor::of<SlotMessage>([&](SlotMessage*) {
        // The second call, for the replacement itself, must not dispose and enqueue again.
        if (++calls > 1)
            return;
        buffer.dispose();
        // Disposal dropped the registrations, so registering the same processor again is accepted
        // here rather than refused as a duplicate.
        buffer.registerProcessor(&restarter);
        replacement = buffer.createMessage<SlotMessage>();
        buffer.enqueue(replacement);
    });
    buffer.registerProcessor(&restarter);
    BaseMessage* first = buffer.createMessage<SlotMessage>();
    buffer.enqueue(first);
    buffer.update();
    // If the addresses differ, the situation under test hasn't arisen and the remaining checks
    // would prove nothing, hence a fatal assertion.
    ASSERT_EQ(replacement, first) << "the new message was meant to take the freed message's place";
    EXPECT_EQ(calls, 1) << "the new message waits for the next update";
    EXPECT_EQ(buffer.peek(), replacement);
    EXPECT_TRUE(replacement->isQueued());
    EXPECT_TRUE(pool.isRecyclable(replacement)) << "still handed out, not back in the pool";
    buffer.update();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(buffer.peek(), nullptr);
    EXPECT_FALSE(pool.isRecyclable(replacement));
}

// The pool tells its objects apart by address. If a deleted message stayed listed, an unrelated
// object at that address would be taken for one of the pool's own.
TEST_F(MessageBufferTest, MessagesDeletedByADisposeAreNoLongerListedByThePool) {
    buffer.enqueue(buffer.createMessage<SlotMessage>());
    buffer.dispose();
    // An object made directly where the deleted message was never came from the pool.
    auto* direct = new SlotMessage;
    EXPECT_FALSE(pool.isRecyclable(direct));
    // Must leave the foreign object alone: the counts below stay at one created and none stored,
    // and the test can delete the object itself.
    pool.tryRecycle(direct);
    ::testing::internal::CaptureStderr();
    pool.print();
    const std::string sizes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sizes.find("SlotMessage total size 1 current size 0"), std::string::npos) << sizes;
    delete direct;
}

// What the processors a, b and c of one class see when one of them changes the registrations during
// the first hand-out; d is registered only when a case adds it.
struct HandOutCase {
    const char* name;
    const char* actor;  // the processor that changes the registrations
    std::function<void(MessageBuffer&, IMessageProcessor* a, IMessageProcessor* b, IMessageProcessor* d)>
        change;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

// Lets GoogleTest print a failing case by its name. It has to sit in the same namespace as
// HandOutCase to be found.
void PrintTo(const HandOutCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageBufferHandOutTest : public MessageBufferTest,
                                 public ::testing::WithParamInterface<HandOutCase> {};

TEST_P(MessageBufferHandOutTest, ChangedRegistrationsTakeEffectFromTheNextMessage) {
    const HandOutCase& c = GetParam();
    bool changed = false;
    std::vector<std::unique_ptr<FunctionalMessageProcessor>> processors;
    for (const char* name : {"a", "b", "c", "d"}) {
        processors.push_back(std::make_unique<FunctionalMessageProcessor>(
            ClassKey::of<HitMessage>(), [&, name = std::string(name)](BaseMessage*) {
                log.push_back(name);
                // The flag limits the change to one time, so the second update shows its lasting
                // effect and not a repeat of it.
                if (name == c.actor && !changed) {
                    changed = true;
                    c.change(buffer, processors[0].get(), processors[1].get(), processors[3].get());
                }
            }));
    }
    for (int i = 0; i < 3; ++i)
        buffer.registerProcessor(processors[static_cast<std::size_t>(i)].get());
    // Both messages are queued before the change, so the second update also shows that
    // registrations are looked up at hand-out and not when a message is enqueued.
    buffer.enqueue(hit(1));
    buffer.enqueue(hit(2));
    buffer.update();
    EXPECT_EQ(log, c.first);
    log.clear();
    buffer.update();
    EXPECT_EQ(log, c.second);
}

// Across the cases, a removed processor is skipped at once if its turn hasn't come, while an added
// one waits for the next message.
INSTANTIATE_TEST_SUITE_P(
    MessageBuffer, MessageBufferHandOutTest,
    ::testing::Values(
        HandOutCase{"RemovesItself",
                    "a",
                    [](MessageBuffer& m, IMessageProcessor* a, IMessageProcessor*, IMessageProcessor*) {
                        // Removing a shifts b to position 0. A plain index loop would go on to
                        // position 1 and skip b, which the expected order rules out.
                        m.unregisterProcessor(a);
                    },
                    {"a", "b", "c"},
                    {"b", "c"}},
        HandOutCase{"RemovesTheOneBefore",
                    "b",
                    [](MessageBuffer& m, IMessageProcessor* a, IMessageProcessor*, IMessageProcessor*) {
                        // The same shift from the other side: with a gone, c moves from position 2
                        // to 1, and a loop stepping from 1 to 2 would miss it.
                        m.unregisterProcessor(a);
                    },
                    {"a", "b", "c"},
                    {"b", "c"}},
        HandOutCase{"RemovesTheNext",
                    "a",
                    [](MessageBuffer& m, IMessageProcessor*, IMessageProcessor* b, IMessageProcessor*) {
                        m.unregisterProcessor(b);
                    },
                    {"a", "c"},
                    {"a", "c"}},
        HandOutCase{"AddsOne",
                    "a",
                    [](MessageBuffer& m, IMessageProcessor*, IMessageProcessor*, IMessageProcessor* d) {
                        m.registerProcessor(d);
                    },
                    {"a", "b", "c"},
                    {"a", "b", "c", "d"}},
        HandOutCase{"RemovesAndAddsBackTheNext",
                    "a",
                    [](MessageBuffer& m, IMessageProcessor*, IMessageProcessor* b, IMessageProcessor*) {
                        m.unregisterProcessor(b);
                        // Being registered again doesn't bring b back into the running hand-out.
                        // It rejoins at the end, so the next order is a, c, b.
                        m.registerProcessor(b);
                    },
                    {"a", "c"},
                    {"a", "c", "b"}},
        HandOutCase{"ClearsAndAddsOne",
                    "a",
                    [](MessageBuffer& m, IMessageProcessor*, IMessageProcessor*, IMessageProcessor* d) {
                        // Clearing drops b and c for the current message as well, and d starts
                        // with the next one.
                        m.clearProcessors();
                        m.registerProcessor(d);
                    },
                    {"a"},
                    {"d"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
