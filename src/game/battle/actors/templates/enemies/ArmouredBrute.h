#pragma once
// The armoured heavy: the heavy in iron plates, twice as hard to bring down.
// health 100, body radius 12, speed 50, turn 2, bites of 1 within 45 units, 8 coins (see
// WalkingEnemyTemplate).
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

class ArmouredBrute : public WalkingEnemyTemplate {
public:
    ArmouredBrute();

    static const Kind& KIND() { return kind(Walker::ArmouredBrute); }
    static const Clip& WALK() { return KIND().walk; }
    static const Clip& TORSO_ANIM() { return KIND().torso; }
};
