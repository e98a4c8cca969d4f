#pragma once
// Ends timed actors: every update each TimeToLiveCom loses the frame's time, and its entity is
// destroyed once the remaining time is 0 or below (one added with 0 seconds goes at the next update).
// Battle time only: nothing ages while the actor space is inactive.
#include "framework/entities/System.h"

class NodeList;

class TimeToLiveSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct TNode;
    NodeList* _nodes = nullptr;
};
