/*
 * Supplies the base template with kind data and kit class.
 */
#include "game/battle/actors/templates/enemies/Brute.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

Brute::Brute() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<Brute>>()) {}
