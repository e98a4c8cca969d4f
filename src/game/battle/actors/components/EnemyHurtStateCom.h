#pragma once
// State component of "hurt".
#include "framework/utility/IPoolable.h"

class EnemyHurtStateCom : public IPoolable {
public:
    void recycle() override {}
};
