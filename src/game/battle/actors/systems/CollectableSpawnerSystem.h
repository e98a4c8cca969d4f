#pragma once
// Places a pickup near the survivor now and then while a wave runs.
//
// Every spawner entity (the battle has one, from GameplayTemplate) counts battle time while the wave
// director is spawning enemies and a survivor exists; its clock stands still between waves, in the shop
// and while paused, and what it counted carries over into the next wave. When the count reaches the
// spawner's interval, it starts again from 0 with a new interval of whole seconds between minSpawnTime and
// maxSpawnTime, and one pickup is chosen from the pickup table and placed 150 units from the survivor at
// a random angle (the pickup's bounds component pulls a spot outside the level onto its edge), with the
// "CollectableSpawned" sound.
//
// The pickup table (collectables, chances, rules, in parallel): each entry has a weight and a rule about
// the survivor's state. A draw r in [0, total) lands on the first entry at which the running sum of the
// weights reaches r; an entry whose rule fails passes the choice on to the next entries in table order,
// going on from the first entry after the last. The nuke, speed and turbo pickups always hold, so a
// choice is always made. The money pickup's rule is a coin toss drawn each time it is asked.
// Random draws per pickup, in order: the next interval, r, one per money rule asked, the angle.
//
// At each wave's start (onWaveStarted of the wave director) every spawner's interval becomes its
// maxSpawnTime; from the half of the battle on (wave 10 of 20) it is halved and maxSpawnTime becomes
// 1.5 times minSpawnTime for good. A spawner added to the engine draws its first interval.
#include <array>
#include <cstddef>

#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/entities/System.h"
#include "game/battle/actors/data/TemplateType.h"

class BodyCom;
class CollectableSpawnerCom;
class Entity;
class HealthCom;
class NodeList;
class PlayerCom;
class WaveManager;
class WeaponCom;

class CollectableSpawnerSystem : public System {
public:
    static constexpr std::size_t TABLE_SIZE = 8;
    // How far from the survivor a pickup is placed.
    static constexpr double SPAWN_DISTANCE = 150;

    // A test of the survivor's entity: whether the entry may be chosen now.
    using Rule = bool (*)(Entity* player);
    // The survivor is hurt.
    static bool HEALTH_RULE(Entity* player);
    // The survivor's equipped weapon is not the one of the pickup.
    static bool PISTOL_RULE(Entity* player);
    static bool SHOTGUN_RULE(Entity* player);
    static bool RIFLE_RULE(Entity* player);
    // Always.
    static bool DEFAULT_RULE(Entity* player);
    // A draw of the random table below 0.5.
    static bool CHANCE_RULE(Entity* player);

    // The pickup table, in order: health 0.25, pistol 0.1, shotgun 0.3, rifle 0.3, nuke 0.15, speed 0.1,
    // turbo 0.15, money 0.3.
    static const std::array<TemplateType, TABLE_SIZE> collectables;
    static const std::array<double, TABLE_SIZE> chances;
    static const std::array<Rule, TABLE_SIZE> rules;

    void addToEngine(EntityEngine* engine) override;
    void removeFromEngine(EntityEngine* engine) override;
    void update(double time) override;

    // The sum of the weights in table order (1.65), computed when the system is added.
    double total() const { return _total; }

private:
    struct SpawnerNode : Node {
        CollectableSpawnerCom* spawner = nullptr;
        static const NodeFieldList& nodeFields();
    };
    struct PlayerNode : Node {
        PlayerCom* player = nullptr;
        BodyCom* body = nullptr;
        WeaponCom* weapon = nullptr;
        HealthCom* health = nullptr;
        static const NodeFieldList& nodeFields();
    };

    void onSpawnerAdded(SpawnerNode* node);
    void onWaveStarted(WaveManager* waves);
    // The index of the table entry chosen for the survivor (draws r, then the money rule's tosses).
    std::size_t choose(Entity* player) const;
    void spawn(const PlayerNode& player);

    NodeList* _spawners = nullptr;
    NodeList* _players = nullptr;
    // The wave director whose onWaveStarted this system listens to.
    WaveManager* _waves = nullptr;
    double _total = 0;
};
