#pragma once
// The heavy: a slow, broad walker with a long reach.
// health 50, body radius 12, speed 50, turn 2, bites of 1 within 45 units, 4 coins (see
// WalkingEnemyTemplate).
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

class Brute : public WalkingEnemyTemplate {
public:
    Brute();

    static const Kind& KIND() { return kind(Walker::Brute); }
    static const Clip& WALK() { return KIND().walk; }
    static const Clip& TORSO_ANIM() { return KIND().torso; }
};
