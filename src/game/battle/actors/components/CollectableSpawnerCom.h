/*
 * Four numbers that start at 0 and go back to 0 in recycle(), so a reused record starts its timing
 * afresh.
 */
#pragma once
// Timing of the pickup spawner.
#include "framework/utility/IPoolable.h"

class CollectableSpawnerCom : public IPoolable {
public:
    double elapsed = 0;
    double currentInterval = 0;
    double minSpawnTime = 0;
    double maxSpawnTime = 0;

    void recycle() override {
        elapsed = 0;
        currentInterval = 0;
        minSpawnTime = 0;
        maxSpawnTime = 0;
    }
};
