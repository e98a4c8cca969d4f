#pragma once
// Drives bodies from their LinearVelocityCom: every update the body's linear velocity becomes (vx, vy)
// and its angular velocity vr, so the world's drag acts within one step only.
#include "framework/entities/System.h"

class NodeList;

class LinearVelocitySystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct LNode;
    NodeList* _nodes = nullptr;
};
