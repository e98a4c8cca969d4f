/*
 * Builds the pickup spawner from the actor engine's pool, setting both interval limits before the
 * component is attached, and leaves adding the entity to the caller.
 */
#include "game/battle/actors/templates/GameplayTemplate.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/CollectableSpawnerCom.h"

Entity* GameplayTemplate::createCollectableSpawner() {
    Entity* entity = ActorServices::engine()->createPoolableEntity();
    auto* spawner = entity->createComponent<CollectableSpawnerCom>();
    spawner->minSpawnTime = MIN_SPAWN_SECONDS;
    spawner->maxSpawnTime = MAX_SPAWN_SECONDS;
    entity->add(spawner);
    return entity;
}
