#pragma once
// Remaining lifetime in seconds; the entity goes at 0 or below.
#include "framework/utility/IPoolable.h"

class TimeToLiveCom : public IPoolable {
public:
    double seconds = 0;

    void recycle() override { seconds = 0; }
};
