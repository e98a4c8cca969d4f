#pragma once
// The turbo power-up's remaining seconds.
#include "framework/utility/IPoolable.h"

class TurboPowerupCom : public IPoolable {
public:
    double ttl = 0;

    void recycle() override { ttl = 0; }
};
