#pragma once
// The speed power-up: its factor and remaining seconds.
#include "framework/utility/IPoolable.h"

class SpeedPowerupCom : public IPoolable {
public:
    double increase = 0;
    double ttl = 0;

    void recycle() override {
        increase = 0;
        ttl = 0;
    }
};
