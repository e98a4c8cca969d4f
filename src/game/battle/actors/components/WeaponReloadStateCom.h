#pragma once
// State component of the weapon's "reload" state: time spent and the reload's length.
#include "framework/utility/IPoolable.h"

class WeaponReloadStateCom : public IPoolable {
public:
    double elapsed = 0;
    double target = 0;

    void recycle() override {
        elapsed = 0;
        target = 0;
    }
};
