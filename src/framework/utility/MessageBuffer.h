#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/utility/BaseMessage.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IMessageProcessor.h"

class ObjectPool;

// A first-in first-out queue of pooled messages; each update hands the oldest message to the
// processors of its exact class and returns it to the pool. The buffer holds the queued
// messages: those still queued when it is disposed (or goes) are deleted, not pooled, and the
// pool forgets them. The pool must outlive the buffer.
//
// A hand-out calls the processors registered before it began: one registered during it waits for
// the next message, and one removed during it is not called, without any other being skipped.
class MessageBuffer {
public:
    explicit MessageBuffer(ObjectPool& pool);
    ~MessageBuffer();
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;

    BaseMessage* createMessage(ClassKey type);
    template <class T>
    T* createMessage() {
        return static_cast<T*>(createMessage(ClassKey::of<T>()));
    }

    void update();
    void enqueue(BaseMessage* message);
    BaseMessage* peek() const { return _head; }
    // How many messages wait in the queue.
    std::size_t size() const { return _size; }
    void registerProcessor(IMessageProcessor* processor);
    void unregisterProcessor(IMessageProcessor* processor);
    void clearProcessors();
    void dispose();

    // Called with each message that leaves the queue.
    std::function<void(BaseMessage*)> onMessageRemoved = [](BaseMessage*) {};

private:
    struct ProcessorEntry {
        IMessageProcessor* processor;  // none once removed during a hand-out (dropped after it)
        std::uint64_t registeredAt;    // the number of hand-outs begun when it was registered
    };
    class HandOut;

    BaseMessage* unlinkHead();
    void releaseQueued(BaseMessage* message);
    void dropRemovedEntries();

    ObjectPool& _pool;
    BaseMessage* _head = nullptr;
    BaseMessage* _tail = nullptr;
    std::unordered_map<ClassKey, std::vector<ProcessorEntry>> _messageTypeMapping;
    std::vector<IMessageProcessor*> _processors;
    std::uint64_t _enqueued = 0;  // enqueues so far: numbers each queued message
    std::size_t _size = 0;        // messages queued now
    std::uint64_t _handOuts = 0;  // hand-outs begun so far
    int _handOutDepth = 0;        // hand-outs going on (a processor may update the buffer again)
    bool _entriesRemoved = false;
};
