#pragma once
// The armoured exploder: the exploder strapped in iron hoops; the same head.
// health 60, body radius 12, speed 75, turn 2, turns "dead" by itself within 50 units and explodes, 10 coins
// (see WalkingEnemyTemplate).
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

class ArmouredFatMartha : public WalkingEnemyTemplate {
public:
    ArmouredFatMartha();

    static const Kind& KIND() { return kind(Walker::ArmouredFatMartha); }
    static const Clip& WALK() { return KIND().walk; }
    static const Clip& TORSO_ANIM() { return KIND().torso; }
};
