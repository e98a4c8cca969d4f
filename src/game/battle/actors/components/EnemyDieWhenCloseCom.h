#pragma once
// Turning "dead" by itself when close to the player.
#include "framework/utility/IPoolable.h"

class EnemyDieWhenCloseCom : public IPoolable {
public:
    double attackRange2 = 0;
    double attackElapsed = 0;

    void recycle() override {
        attackRange2 = 0;
        attackElapsed = 0;
    }
};
