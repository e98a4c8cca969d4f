#pragma once
// The armoured zombie: faster and tougher than the common one, in a helmet and vest.
// health 50, body radius 8, a chase speed drawn from 100 to 150, turn 3, bites of 1 within 32 units, 4 coins
// (see WalkingEnemyTemplate).
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

class ArmouredZombie : public WalkingEnemyTemplate {
public:
    ArmouredZombie();

    static const Kind& KIND() { return kind(Walker::ArmouredZombie); }
    static const Clip& WALK() { return KIND().walk; }
    static const Clip& TORSO_ANIM() { return KIND().torso; }
};
