#pragma once
// Rounds left in the magazine.
#include "framework/utility/IPoolable.h"

class AmmoCom : public IPoolable {
public:
    int remaining = 0;

    void recycle() override { remaining = 0; }
};
