#pragma once
// State component of "dead"; explode makes the death an explosion.
#include "framework/utility/IPoolable.h"

class EnemyDeadStateCom : public IPoolable {
public:
    bool explode = false;

    void recycle() override { explode = false; }
};
