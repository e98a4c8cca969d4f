#pragma once
// The exploder: a bloated walker that bursts by itself once it is close to the survivor.
// health 30, body radius 12, speed 75, turn 2, turns "dead" by itself within 50 units and explodes, 6 coins
// (see WalkingEnemyTemplate).
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

class FatMartha : public WalkingEnemyTemplate {
public:
    FatMartha();

    static const Kind& KIND() { return kind(Walker::FatMartha); }
    static const Clip& WALK() { return KIND().walk; }
    static const Clip& TORSO_ANIM() { return KIND().torso; }
};
