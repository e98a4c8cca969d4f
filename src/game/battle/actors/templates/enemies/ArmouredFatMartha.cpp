#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

const WalkingEnemyTemplate::Kind& ArmouredFatMartha::KIND() {
    static const Kind kind{60, 12, 10, 75, 75, 2, true, 0, 50 * 50, feetClip("MarthaFeetWalk"),
                           torsoClip("ExploderArmourTorsoWalk"), "ExploderHeadBottom", "ExploderHeadTop"};
    return kind;
}

ArmouredFatMartha::ArmouredFatMartha() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<ArmouredFatMartha>>()) {}
