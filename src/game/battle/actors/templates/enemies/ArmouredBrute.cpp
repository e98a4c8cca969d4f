#include "game/battle/actors/templates/enemies/ArmouredBrute.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

const WalkingEnemyTemplate::Kind& ArmouredBrute::KIND() {
    static const Kind kind{100, 12, 8, 50, 50, 2, false, 1, 45 * 45, feetClip("BruteFeetWalk"),
                           torsoClip("BruteArmourTorsoWalk"), "BruteArmourHeadBottom", "BruteArmourHeadTop"};
    return kind;
}

ArmouredBrute::ArmouredBrute() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<ArmouredBrute>>()) {}
