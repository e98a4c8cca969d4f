#pragma once
// State component of "spawn": its length and the time spent in it.
#include "framework/utility/IPoolable.h"

class EnemySpawnStateCom : public IPoolable {
public:
    double targetSeconds = 0;
    double elapsed = 0;

    void recycle() override {
        targetSeconds = 0;
        elapsed = 0;
    }
};
