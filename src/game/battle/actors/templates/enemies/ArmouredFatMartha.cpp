/*
 * Pairs this kind's data with a kit class that no other kind uses.
 */
#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

ArmouredFatMartha::ArmouredFatMartha()
    : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<ArmouredFatMartha>>()) {}
