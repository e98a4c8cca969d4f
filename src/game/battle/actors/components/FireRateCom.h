#pragma once
// Time since the last shot and the time the fire-rate system added last.
#include "framework/utility/IPoolable.h"

class FireRateCom : public IPoolable {
public:
    double elapsed = 0;
    double delta = 0;

    void recycle() override {
        elapsed = 0;
        delta = 0;
    }
};
