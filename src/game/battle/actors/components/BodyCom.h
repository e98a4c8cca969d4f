#pragma once
// The actor's body in the physics world.
#include "framework/utility/IPoolable.h"

namespace platform {
class PhysicsBody;
}

class BodyCom : public IPoolable {
public:
    platform::PhysicsBody* instance = nullptr;

    void recycle() override { instance = nullptr; }
};
