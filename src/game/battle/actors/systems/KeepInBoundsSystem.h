#pragma once
// Keeps the bodies marked with a KeepWithinBoundsCom inside the level: every update a body left of the
// level's left edge is put on it, one right of the right edge on that, then the same for y with the top
// and bottom edges. The edges are the level rectangle's (ActorConstants::LEVEL_BOUNDS) in whole units;
// the component's own rectangle is not read.
#include "framework/entities/System.h"

class NodeList;

class KeepInBoundsSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct KNode;
    NodeList* _nodes = nullptr;
};
