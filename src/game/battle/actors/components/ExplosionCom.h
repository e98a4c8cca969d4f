#pragma once
// An explosion's damage to enemies and to the player and its radius index.
#include "framework/utility/IPoolable.h"

class ExplosionCom : public IPoolable {
public:
    static constexpr int RADIUS_INDEX_NORMAL = 0;
    static constexpr int RADIUS_INDEX_BIG = 1;
    static constexpr int RADIUS_INDEX_HUGE = 2;
    // Radii by index, in level units.
    static constexpr double RADIUS[] = {64, 100, 400};

    double enemyDamage = 0;
    double playerDamage = 0;
    int explosionIndex = 0;

    void recycle() override {
        enemyDamage = 0;
        playerDamage = 0;
        explosionIndex = 0;
    }
};
