/*
 * Remembers the buffer it registered with, so that stop() can compare it with the battle's current
 * one and never calls into a replaced buffer.
 */
#include "game/battle/actors/systems/BattleMessageProcessor.h"

#include "framework/utility/MessageBuffer.h"
#include "game/battle/BattleServices.h"

void BattleMessageProcessor::registerProcessor() {
    _buffer = BattleServices::messages();
    if (_buffer)
        _buffer->registerProcessor(&*_processor);
}

void BattleMessageProcessor::stop() {
    if (_buffer && _buffer == BattleServices::messages())
        _buffer->unregisterProcessor(&*_processor);
    _buffer = nullptr;
    _processor.reset();
}
