#pragma once
// State component of the weapon's "attack" state.
#include "framework/utility/IPoolable.h"

class WeaponAttackStateCom : public IPoolable {
public:
    void recycle() override {}
};
