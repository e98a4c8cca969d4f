#pragma once
#include "framework/utility/ClassKey.h"

class BaseMessage;

// Handles the messages of one exact class.
class IMessageProcessor {
public:
    virtual ~IMessageProcessor() = default;
    virtual ClassKey messageType() const = 0;
    virtual void onMessage(BaseMessage* message) = 0;
};
