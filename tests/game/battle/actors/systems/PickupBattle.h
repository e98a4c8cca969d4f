#pragma once
// A battle for the pickups: the actor-engine fixture running the pickup spawner and the collecting system
// in the actor space's order, between stand-ins for the systems around them that the battle runs:
//   first  bodies into the physics world with their entity in the user data, and out again (as the
//          physics-body system does);
//   last   lifetimes counted down, the entity destroyed at 0 or below (as the time-to-live system does).
// A wave director over the battle's wave settings is installed before the space starts, so the spawner
// hears its waves (it is never updated: no enemies are bought). The nuke explosion and the coin effect
// are probes that write down where they were asked for and make nothing.
//
//     PickupBattle pickups;
//     Entity* survivor = pickups.battle.addPlayer();
//     pickups.battle.factories().createCollectable(TemplateType::of<HealthCollectableTemplate>(), 480, 320);
//     pickups.battle.step();   // the physics step: the survivor touches the pickup
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/actors/data/TemplateType.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/waves/WaveManager.h"

class CollectableCom;
class CollectableSpawnerCom;
class Entity;

class PickupBattle {
public:
    // What a probe template was asked for.
    struct Asked {
        std::string what;
        double x, y, dx, dy;
        bool operator==(const Asked&) const = default;
    };

    // seed places the random table's cursor. withSpawner: the pickup spawner entity is added as the
    // battle adds it.
    explicit PickupBattle(int seed = 0, bool withSpawner = true);
    ~PickupBattle();

    // Declared first, so that it outlives the space that listens to it.
    WaveManager waves;
    ActorEngineFixture battle;

    // Effects and explosions asked for since the battle started.
    static std::vector<Asked>& asked();

    // The pickups in the engine, in the order they were added.
    std::vector<Entity*> pickups();
    // The pickup added last through the template registry (nullptr when none is in the engine).
    Entity* lastPickup();
    // The spawner's timing (nullptr without the spawner).
    CollectableSpawnerCom* spawner();

    // How many sounds of this id are playing now (sounds last a few tenths of a second of real time).
    static int playing(std::string_view id);
    // Stops every sound, so that playing() counts only what comes after.
    static void hush();
};
