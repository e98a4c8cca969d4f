#pragma once
// The survivor's two timed power-ups.
//   - speed (PlayerCom, SpeedPowerupCom): its factor multiplies movementSpeed while it is held and is
//     divided out again when it goes; a second one replaces the first (the old factor out, the new in,
//     its time from the start), so speed never stacks;
//   - turbo (PlayerCom, TurboPowerupCom, WeaponCom, AmmoCom): the magazine is filled when it comes and a
//     running reload ends; while it lasts the shooting system fires twice as fast without using rounds;
//   - every update each power-up loses the frame's time, speed first, and is taken off the survivor at
//     0 or below.
#include "framework/entities/System.h"

class NodeList;

class PowerupSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct SpeedNode;
    struct TurboNode;

    void onSpeedAdded(SpeedNode* node);
    void onSpeedRemoved(SpeedNode* node);
    void onTurboAdded(TurboNode* node);

    NodeList* _speeds = nullptr;
    NodeList* _turbos = nullptr;
};
