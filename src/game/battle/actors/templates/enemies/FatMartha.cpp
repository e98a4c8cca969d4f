#include "game/battle/actors/templates/enemies/FatMartha.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

const WalkingEnemyTemplate::Kind& FatMartha::KIND() {
    static const Kind kind{30, 12, 6, 75, 75, 2, true, 0, 50 * 50, feetClip("MarthaFeetWalk"),
                           torsoClip("ExploderTorsoWalk"), "ExploderHeadBottom", "ExploderHeadTop"};
    return kind;
}

FatMartha::FatMartha() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<FatMartha>>()) {}
