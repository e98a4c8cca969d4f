#pragma once
// A battle system's processor of one message class on the battle's message buffer
// (BattleServices::messages()): listen() registers it there when the system joins the engine; it stays
// registered while the system lives and goes off the buffer with it (the battle's systems go before the
// battle's buffer), so that a buffer never calls a system that has gone. Nothing happens without a buffer.
#include <optional>
#include <utility>

#include "framework/utility/FunctionalMessageProcessor.h"

class MessageBuffer;

class BattleMessageProcessor {
public:
    BattleMessageProcessor() = default;
    ~BattleMessageProcessor() { stop(); }
    BattleMessageProcessor(const BattleMessageProcessor&) = delete;
    BattleMessageProcessor& operator=(const BattleMessageProcessor&) = delete;

    // Registers handler(T*) for the messages of class T (replacing an earlier registration).
    template <class T, class F>
    void listen(F handler) {
        stop();
        _processor.emplace(FunctionalMessageProcessor::of<T>(std::move(handler)));
        registerProcessor();
    }
    // Takes the processor off the buffer it was registered with, if that is still the battle's.
    void stop();

private:
    void registerProcessor();

    std::optional<FunctionalMessageProcessor> _processor;
    MessageBuffer* _buffer = nullptr;
};
