#pragma once
// Advances every fire timer (FireRateCom): elapsed grows by the frame's time and delta records what was
// added. Only the equipped weapon's timer is on the survivor, so only it runs; it runs on through a
// reload.
#include "framework/entities/System.h"

class NodeList;

class FireRateSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct TimerNode;
    NodeList* _timers = nullptr;
};
