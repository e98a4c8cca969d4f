#include "game/battle/actors/templates/enemies/Zombie.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

const WalkingEnemyTemplate::Kind& Zombie::KIND() {
    static const Kind kind{24, 8, 2, 75, 125, 4, false, 1, 32 * 32, feetClip("ZombieFeetWalk"),
                           torsoClip("ZombieTorsoWalk"), "ZombieHeadBottom", "ZombieHeadTop"};
    return kind;
}

Zombie::Zombie() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<Zombie>>()) {}
