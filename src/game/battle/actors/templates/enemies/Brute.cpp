#include "game/battle/actors/templates/enemies/Brute.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

const WalkingEnemyTemplate::Kind& Brute::KIND() {
    static const Kind kind{50, 12, 4, 50, 50, 2, false, 1, 45 * 45, feetClip("BruteFeetWalk"),
                           torsoClip("BruteTorsoWalk"), "BruteHeadBottom", "BruteHeadTop"};
    return kind;
}

Brute::Brute() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<Brute>>()) {}
