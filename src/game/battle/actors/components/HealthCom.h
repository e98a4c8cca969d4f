#pragma once
// Maximum and current health.
#include "framework/utility/IPoolable.h"

class HealthCom : public IPoolable {
public:
    // Sets both max and current of the record to the starting value.
    static void init(HealthCom* health, int starting) {
        health->max = starting;
        health->current = starting;
    }

    int max = 0;
    int current = 0;

    void recycle() override {
        max = 0;
        current = 0;
    }
};
