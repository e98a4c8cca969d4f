/*
 * Ties the common walker to its table row and state class.
 */
#include "game/battle/actors/templates/enemies/Zombie.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

Zombie::Zombie() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<Zombie>>()) {}
