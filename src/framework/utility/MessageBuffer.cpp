#include "framework/utility/MessageBuffer.h"

#include <algorithm>
#include <stdexcept>

#include "framework/utility/ObjectPool.h"

// Marks a hand-out for as long as it runs; processors removed during it leave their lists after it.
class MessageBuffer::HandOut {
public:
    explicit HandOut(MessageBuffer& buffer) : _buffer(buffer) { ++_buffer._handOutDepth; }
    ~HandOut() {
        if (--_buffer._handOutDepth == 0 && _buffer._entriesRemoved)
            _buffer.dropRemovedEntries();
    }
    HandOut(const HandOut&) = delete;
    HandOut& operator=(const HandOut&) = delete;

private:
    MessageBuffer& _buffer;
};

MessageBuffer::MessageBuffer(ObjectPool& pool) : _pool(pool) {}

MessageBuffer::~MessageBuffer() {
    while (_head)
        releaseQueued(unlinkHead());
}

BaseMessage* MessageBuffer::createMessage(ClassKey type) {
    return static_cast<BaseMessage*>(_pool.fetch(type));
}

BaseMessage* MessageBuffer::unlinkHead() {
    BaseMessage* message = _head;
    --_size;
    _head = message->_next;
    if (_head) {
        _head->_previous = nullptr;
    } else {
        _tail = nullptr;
    }
    message->_previous = nullptr;
    message->_next = nullptr;
    message->_buffer = nullptr;
    message->_queuedAs = 0;
    return message;
}

void MessageBuffer::releaseQueued(BaseMessage* message) {
    // A message that the pool holds as available is the pool's; any other is deleted here, and the
    // pool stops listing it as handed out.
    if (_pool.forget(message))
        delete message;
}

void MessageBuffer::update() {
    if (!_head)
        return;
    BaseMessage* message = _head;
    // The message is known again by its enqueue number, never by its address: a processor may
    // dispose the buffer and enqueue a new message that the allocator puts where this one was.
    const std::uint64_t queuedAs = message->_queuedAs;
    const std::uint64_t handOut = ++_handOuts;
    auto found = _messageTypeMapping.find(ClassKey::ofObject(*message));
    if (found != _messageTypeMapping.end()) {
        const HandOut running(*this);
        // Walked by index: processors registered meanwhile are appended (and skipped by their
        // number), removed ones are blanked in place, so no other processor moves.
        std::vector<ProcessorEntry>& entries = found->second;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ProcessorEntry entry = entries[i];
            if (entry.processor && entry.registeredAt < handOut)
                entry.processor->onMessage(message);
        }
    }
    if (!_head || _head->_queuedAs != queuedAs)
        return;  // the message left the queue during the hand-out (a processor disposed of it)
    unlinkHead();
    _pool.recycle(message);
    if (onMessageRemoved)
        onMessageRemoved(message);
}

void MessageBuffer::enqueue(BaseMessage* message) {
    if (message->_buffer)
        throw std::logic_error("This message is in use, ensure it is not all ready in a buffer...");
    message->_buffer = this;
    message->_queuedAs = ++_enqueued;
    ++_size;
    message->_next = nullptr;
    message->_previous = _tail;
    if (_tail) {
        _tail->_next = message;
    } else {
        _head = message;
    }
    _tail = message;
}

void MessageBuffer::registerProcessor(IMessageProcessor* processor) {
    if (std::find(_processors.begin(), _processors.end(), processor) != _processors.end()) {
        throw std::logic_error("Processor all ready in use");
    }
    _processors.push_back(processor);
    _messageTypeMapping[processor->messageType()].push_back(ProcessorEntry{processor, _handOuts});
}

void MessageBuffer::unregisterProcessor(IMessageProcessor* processor) {
    auto it = std::find(_processors.begin(), _processors.end(), processor);
    if (it == _processors.end())
        return;
    _processors.erase(it);
    auto found = _messageTypeMapping.find(processor->messageType());
    if (found == _messageTypeMapping.end())
        return;
    for (ProcessorEntry& entry : found->second) {
        if (entry.processor == processor) {
            entry.processor = nullptr;
            _entriesRemoved = true;
        }
    }
    if (_handOutDepth == 0)
        dropRemovedEntries();
}

void MessageBuffer::dropRemovedEntries() {
    for (auto& [type, entries] : _messageTypeMapping) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const ProcessorEntry& entry) { return entry.processor == nullptr; }),
                      entries.end());
    }
    _entriesRemoved = false;
}

void MessageBuffer::clearProcessors() {
    _processors.clear();
    // The class lists are emptied in place: update() may be walking one of them when a
    // processor clears or disposes the buffer.
    for (auto& [type, entries] : _messageTypeMapping)
        entries.clear();
}

void MessageBuffer::dispose() {
    clearProcessors();
    while (_head) {
        BaseMessage* message = unlinkHead();
        if (onMessageRemoved)
            onMessageRemoved(message);
        releaseQueued(message);
    }
}
