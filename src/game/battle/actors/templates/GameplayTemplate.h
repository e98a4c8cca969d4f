#pragma once
// The pickup spawner: the battle's second entity, a pooled entity of the actor engine whose only
// component is a pooled CollectableSpawnerCom drawing its intervals between 5 and 15 seconds. The caller
// adds it to the engine, which gives it back to the pool when it leaves.
class Entity;

class GameplayTemplate {
public:
    static constexpr double MIN_SPAWN_SECONDS = 5;
    static constexpr double MAX_SPAWN_SECONDS = 15;

    static Entity* createCollectableSpawner();
};
