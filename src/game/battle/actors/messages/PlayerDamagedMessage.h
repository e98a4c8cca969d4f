#pragma once
// Damage to take off the player's health.
#include "framework/utility/BaseMessage.h"

class Entity;

class PlayerDamagedMessage : public BaseMessage {
public:
    int damage = 0;
    Entity* player = nullptr;

    void recycle() override {
        damage = 0;
        player = nullptr;
    }
};
