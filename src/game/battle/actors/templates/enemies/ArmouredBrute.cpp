/*
 * Gives the base template this kind's data and its own kit class.
 */
#include "game/battle/actors/templates/enemies/ArmouredBrute.h"

#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

ArmouredBrute::ArmouredBrute() : WalkingEnemyTemplate(KIND(), ClassKey::of<EnemyStates<ArmouredBrute>>()) {}
