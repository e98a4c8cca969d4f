/*
 * Sends the base template its kind data and kit class.
 */
#include "game/battle/actors/templates/enemies/FatMartha.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

FatMartha::FatMartha() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<FatMartha>>()) {}
