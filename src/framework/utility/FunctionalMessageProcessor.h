#pragma once
#include <functional>
#include <utility>

#include "framework/utility/BaseMessage.h"
#include "framework/utility/IMessageProcessor.h"

// A processor that hands each message of its class to a function.
class FunctionalMessageProcessor : public IMessageProcessor {
public:
    FunctionalMessageProcessor(ClassKey messageType, std::function<void(BaseMessage*)> handler)
        : _messageType(messageType), _handler(std::move(handler)) {}

    // A processor of messages of class T whose handler takes a T*.
    template <class T, class F>
    static FunctionalMessageProcessor of(F handler) {
        return FunctionalMessageProcessor(ClassKey::of<T>(),
                                          [handler = std::move(handler)](BaseMessage* message) mutable {
                                              handler(static_cast<T*>(message));
                                          });
    }

    ClassKey messageType() const override { return _messageType; }
    void onMessage(BaseMessage* message) override { _handler(message); }

private:
    ClassKey _messageType;
    std::function<void(BaseMessage*)> _handler;
};
