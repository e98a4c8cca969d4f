#pragma once
// An actor engine for tests of the enemy systems: enemies built from their components as the enemy
// templates build them, and the templates those systems ask for (death effects, decals, explosions, the
// spawner's release) replaced by probes that write the requests down.
//
//     EnemyBattle battle(/*seed*/ 3);
//     battle.start<EnemyStatesSystem, EnemyChaseBehaviourSystem>();   // in the actor space's order
//     Entity* zombie = battle.walker(100, 100);                        // in "spawn", added
//     battle.aimAt(zombie, 200, 100);                                  // what the targeting pass finds
//     battle.step(40);
//     EXPECT_EQ(battle.probes().count<RandomGibEffect>(), 0);
//
// An enemy is a pooled entity of the actor engine with HealthCom, BodyCom (a body of the body pool at
// its position, put into the physics world while the enemy is in the engine), EnemyPerceptionCom,
// EnemyCom (with a rotation value of its own) and a state machine of "spawn" (EnemySpawnStateCom,
// 0.5 s), "update" (its behaviour), "hurt" and "dead", already in "spawn". The machines belong to this
// object and outlive the engine.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/geom/Point2D.h"
#include "framework/utility/BindableNumber.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BodiesInTheWorld.h"
#include "game/battle/support/TemplateProbes.h"

class Entity;
class EntityStateMachine;

class EnemyBattle {
public:
    // What a walker, an exploder and a spawner carry (the numbers of the zombie, the exploder and the
    // spawner enemy).
    struct Kind {
        int health = 24;
        int gold = 2;
        double radius = 8;
        bool chases = true;
        double speed = 100;
        double turn = 4;
        bool bites = true;  // else, with chases, it blows itself up when close
        double range2 = 1024;
        bool spawns = false;
        bool explodes = false;
    };
    static Kind walkerKind() { return {}; }
    static Kind exploderKind();
    static Kind spawnerKind();

    explicit EnemyBattle(int seed = 0);
    ~EnemyBattle();

    // Starts the engine with these systems of the actor space in its order, after the body probe, sets
    // PlayerDamagedSystem::isAlive and installs the probes: every death effect, decal and explosion, the
    // spawner's effect, the wave's end effects, and Zombie made as a walker.
    template <class... Systems>
    EnemyBattle& start() {
        std::vector<ActorSpace::SystemEntry> systems{ActorSpace::SystemEntry::of<BodiesInTheWorld>()};
        for (const ActorSpace::SystemEntry& entry : ActorEngineFixture::pick({&typeid(Systems)...}))
            systems.push_back(entry);
        fixture.startWith(std::move(systems));
        installProbes();
        PlayerDamagedSystem::isAlive = true;  // as the battle's player-damage system sets it when added
        return *this;
    }

    // An enemy of the kind at (x, y), in "spawn", not added (as a template's create() leaves it).
    Entity* make(const Kind& kind, double x, double y);
    // The same, added to the engine.
    Entity* add(const Kind& kind, double x, double y);
    Entity* walker(double x, double y) { return add(walkerKind(), x, y); }
    Entity* exploder(double x, double y) { return add(exploderKind(), x, y); }
    Entity* spawner(double x, double y) { return add(spawnerKind(), x, y); }

    // What the targeting pass writes for the enemy: the player, the vector to (x, y) and its square.
    void aimAt(Entity* enemy, Entity* player, double x, double y);
    // The same towards the player's body.
    void aimAt(Entity* enemy, Entity* player);
    // The state machine's current state name.
    static const std::string& state(Entity* enemy);
    static void changeState(Entity* enemy, const char* name);

    TemplateProbes& probes() { return *_probes; }
    const TemplateProbes& probes() const { return *_probes; }
    void step(int frames = 1, int ms = TestWorld::FRAME_MS) { fixture.step(frames, ms); }

private:
    void installProbes();

    // Declared before the fixture, so that they go after the engine that holds their components.
    std::vector<std::unique_ptr<EntityStateMachine>> _machines;
    std::deque<Point2D> _vectors;
    std::deque<BindableNumber> _rotations;

public:
    ActorEngineFixture fixture;

private:
    std::unique_ptr<TemplateProbes> _probes;
};
