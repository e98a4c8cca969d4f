#pragma once
// Linear velocity (units per second) and angular velocity (radians per second) set on the body every frame.
#include "framework/utility/IPoolable.h"

class LinearVelocityCom : public IPoolable {
public:
    double vx = 0;
    double vy = 0;
    double vr = 0;

    void recycle() override {
        vx = 0;
        vy = 0;
        vr = 0;
    }
};
