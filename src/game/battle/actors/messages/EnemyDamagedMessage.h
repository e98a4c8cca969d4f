#pragma once
// A hit on an enemy: where and how fast the projectile was, the damage and whether it was critical.
#include <string>

#include "framework/utility/BaseMessage.h"

class Entity;

class EnemyDamagedMessage : public BaseMessage {
public:
    Entity* enemy = nullptr;
    // The enemy's Entity::useCount when the message was sent; 0 when the sender did not note it. The
    // handler drops a message whose enemy has gone back to its pool since.
    unsigned enemyUseCount = 0;
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    int damage = 0;
    bool critical = false;
    // "bullet" or "buck"; empty when an explosion sends the message.
    std::string projectileType;

    void recycle() override {
        enemy = nullptr;
        enemyUseCount = 0;
        x = 0;
        y = 0;
        dx = 0;
        dy = 0;
        damage = 0;
        critical = false;
        projectileType.clear();
    }
};
