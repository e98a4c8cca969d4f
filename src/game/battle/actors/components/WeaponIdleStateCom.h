#pragma once
// State component of the weapon's "idle" state.
#include "framework/utility/IPoolable.h"

class WeaponIdleStateCom : public IPoolable {
public:
    void recycle() override {}
};
