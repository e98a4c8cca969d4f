#pragma once
// How many entities of the running battle's actor engine have a component of the class (0 without a
// battle).
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/utility/ClassKey.h"
#include "game/battle/ActorServices.h"

inline int entitiesWith(ClassKey component) {
    int count = 0;
    if (EntityEngine* engine = ActorServices::engine())
        for (Entity* entity : engine->entities())
            count += entity->has(component) ? 1 : 0;
    return count;
}
