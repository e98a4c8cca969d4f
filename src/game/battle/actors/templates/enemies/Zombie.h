#pragma once
// The common zombie: a quick walker that chases and bites.
// health 24, body radius 8, a chase speed drawn from 75 to 125, turn 4, bites of 1 within 32 units, 2 coins
// (see WalkingEnemyTemplate).
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

class Zombie : public WalkingEnemyTemplate {
public:
    Zombie();

    static const Kind& KIND() { return kind(Walker::Zombie); }
    static const Clip& WALK() { return KIND().walk; }
    static const Clip& TORSO_ANIM() { return KIND().torso; }
};
