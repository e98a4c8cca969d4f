#include "framework/utility/MessageBuffer.h"

#include <algorithm>
#include <stdexcept>

#include "framework/utility/ObjectPool.h"

MessageBuffer::MessageBuffer(ObjectPool& pool) : _pool(pool) {}

MessageBuffer::~MessageBuffer() {
    while (_head)
        delete unlinkHead();
}

BaseMessage* MessageBuffer::createMessage(ClassKey type) {
    return static_cast<BaseMessage*>(_pool.fetch(type));
}

BaseMessage* MessageBuffer::unlinkHead() {
    BaseMessage* message = _head;
    _head = message->_next;
    if (_head) {
        _head->_previous = nullptr;
    } else {
        _tail = nullptr;
    }
    message->_previous = nullptr;
    message->_next = nullptr;
    message->_buffer = nullptr;
    return message;
}

void MessageBuffer::update() {
    if (!_head)
        return;
    BaseMessage* message = _head;
    auto found = _messageTypeMapping.find(ClassKey::ofObject(*message));
    if (found != _messageTypeMapping.end()) {
        const std::vector<IMessageProcessor*>& processors = found->second;
        for (std::size_t i = 0; i < processors.size(); ++i)
            processors[i]->onMessage(message);
    }
    if (_head != message)
        return;  // a processor disposed of the queue, and with it this message
    unlinkHead();
    _pool.recycle(message);
    if (onMessageRemoved)
        onMessageRemoved(message);
}

void MessageBuffer::enqueue(BaseMessage* message) {
    if (message->_buffer)
        throw std::logic_error("This message is in use, ensure it is not all ready in a buffer...");
    message->_buffer = this;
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
    _messageTypeMapping[processor->messageType()].push_back(processor);
}

void MessageBuffer::unregisterProcessor(IMessageProcessor* processor) {
    auto it = std::find(_processors.begin(), _processors.end(), processor);
    if (it == _processors.end())
        return;
    _processors.erase(it);
    auto found = _messageTypeMapping.find(processor->messageType());
    if (found == _messageTypeMapping.end())
        return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), processor), list.end());
}

void MessageBuffer::clearProcessors() {
    _processors.clear();
    // The class lists are emptied in place: update() may be walking one of them when a
    // processor clears or disposes the buffer.
    for (auto& [type, processors] : _messageTypeMapping)
        processors.clear();
}

void MessageBuffer::dispose() {
    clearProcessors();
    while (_head) {
        BaseMessage* message = unlinkHead();
        if (onMessageRemoved)
            onMessageRemoved(message);
        delete message;
    }
}
