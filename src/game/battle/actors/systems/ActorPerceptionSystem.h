#pragma once
// The targeting pass: measures every enemy against the survivor, picks the target within the weapon's
// range, tests the aiming cone, points the heading and starts attacks and requested reloads.
//   forceReload  a reload request from the heads-up display's weapon box, consumed by this system at its
//                next update with a survivor present (dropped with a full magazine or while reloading);
//                cleared when the system is added.
// Tests reset it through GTestAccess::resetAll().
#include "framework/entities/System.h"

class ActorPerceptionSystem : public System {
public:
    static inline bool forceReload = false;
};
