#pragma once
#include <cstdint>

#include "framework/utility/IPoolable.h"

class MessageBuffer;

// Base of all messages: pooled, queued through their own links.
class BaseMessage : public IPoolable {
public:
    // Messages reset their fields here when they go back to the pool.
    void recycle() override {}
    bool isQueued() const { return _buffer != nullptr; }

private:
    friend class MessageBuffer;
    BaseMessage* _previous = nullptr;
    BaseMessage* _next = nullptr;
    MessageBuffer* _buffer = nullptr;  // the buffer whose queue holds the message
    std::uint64_t _queuedAs = 0;       // that buffer's number for this enqueue
};
