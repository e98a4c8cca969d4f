#pragma once
// An enemy: its state machine, last hurt reaction (milliseconds), worth in coins and view rotation.
#include "framework/utility/IPoolable.h"

class EntityStateMachine;
class BindableNumber;

class EnemyCom : public IPoolable {
public:
    static constexpr const char* SPAWN = "spawn";
    static constexpr const char* UPDATE = "update";
    static constexpr const char* HURT = "hurt";
    static constexpr const char* DEAD = "dead";

    EntityStateMachine* state = nullptr;
    int lastDamageTime = 0;
    int gold = 0;
    BindableNumber* rotation = nullptr;

    void recycle() override {
        state = nullptr;
        lastDamageTime = 0;
        gold = 0;
        rotation = nullptr;
    }
};
