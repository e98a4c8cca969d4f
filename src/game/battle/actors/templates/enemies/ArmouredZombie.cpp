/*
 * Hands the base template its kind data and a separate kit class.
 */
#include "game/battle/actors/templates/enemies/ArmouredZombie.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

ArmouredZombie::ArmouredZombie()
    : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<ArmouredZombie>>()) {}
