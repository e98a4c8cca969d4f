#pragma once
// Coins to add to the profile for a killed enemy.
#include "framework/utility/BaseMessage.h"

class EnemyDeadMessage : public BaseMessage {
public:
    int money = 0;

    void recycle() override { money = 0; }
};
