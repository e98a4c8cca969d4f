#pragma once
// Ends a wave from a test: every enemy in the running battle's actor engine that is not dead yet is
// switched to "dead", so that it dies at the enemy-states system's next update as the battle lets enemies
// die (its blood, gibs and coin effects), paying nothing and counting no kill.
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/EnemyCom.h"

inline void killEveryEnemy() {
    EntityEngine* engine = ActorServices::engine();
    if (!engine)
        return;
    for (Entity* entity : engine->entities()) {
        auto* enemy = entity->get<EnemyCom>();
        if (enemy && enemy->state && enemy->state->currentStateName() != EnemyCom::DEAD)
            enemy->state->changeState(EnemyCom::DEAD);
    }
}
