#include "game/battle/actors/templates/enemies/ArmouredZombie.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

const WalkingEnemyTemplate::Kind& ArmouredZombie::KIND() {
    static const Kind kind{50, 8, 4, 100, 150, 3, false, 1, 32 * 32, feetClip("ZombieFeetWalk"),
                           torsoClip("ZombieArmourTorsoWalk"), "ZombieArmourHeadBottom", "ZombieArmourHeadTop"};
    return kind;
}

ArmouredZombie::ArmouredZombie() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<ArmouredZombie>>()) {}
