#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/utility/BaseMessage.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IMessageProcessor.h"

class ObjectPool;

// A first-in first-out queue of pooled messages; each update hands the oldest message to the
// processors of its exact class and returns it to the pool. The buffer holds the queued
// messages: those still queued when it is disposed (or goes) are deleted, not pooled.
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
    void registerProcessor(IMessageProcessor* processor);
    void unregisterProcessor(IMessageProcessor* processor);
    void clearProcessors();
    void dispose();

    // Called with each message that leaves the queue.
    std::function<void(BaseMessage*)> onMessageRemoved = [](BaseMessage*) {};

private:
    BaseMessage* unlinkHead();

    ObjectPool& _pool;
    BaseMessage* _head = nullptr;
    BaseMessage* _tail = nullptr;
    std::unordered_map<ClassKey, std::vector<IMessageProcessor*>> _messageTypeMapping;
    std::vector<IMessageProcessor*> _processors;
};
