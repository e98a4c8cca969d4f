#pragma once
// The survivor's damage: handles the battle's PlayerDamagedMessage (health, the hurt effect and sound,
// or death and the lost panel). Its two flags are read across the battle:
//   isAlive              the survivor lives; false until the system is added (each battle's start), false
//                        again at the survivor's death, after the last wave and when a game-over panel
//                        starts. The enemy behaviours and the speech bubble stop while it is false.
//   hasTakenRoundDamage  the survivor was hit during the current wave; the battle reads and clears it at
//                        its start and when the next wave starts.
// Tests reset both through GTestAccess::resetAll().
#include "framework/entities/System.h"

class PlayerDamagedSystem : public System {
public:
    static inline bool isAlive = false;
    static inline bool hasTakenRoundDamage = false;
};
