#pragma once
// Chasing the player: speed and turn factor.
#include "framework/utility/IPoolable.h"

class EnemyChaseBehaviourCom : public IPoolable {
public:
    double movementSpeed = 0;
    double rotationMulti = 0;

    void recycle() override {
        movementSpeed = 0;
        rotationMulti = 0;
    }
};
