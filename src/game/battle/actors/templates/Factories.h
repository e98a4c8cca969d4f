#pragma once
// The battle's template registry: every actor besides the player and the floor is asked for here, by the
// template type of its kind, at a position.
//
//     ActorServices::factories()->createEffect(TemplateType::of<NewWave>(), 480, 320, 0, 0);
//     Entity* enemy = ActorServices::factories()->createEnemy(TemplateType::of<Zombie>(), x, y);
//
// Each operation looks the type up in the table of its kind (decals, projectiles, enemies, explosions,
// effects, collectables); the first request for a type makes that type's one template, which the
// registry keeps and hands every later request of the type until the registry goes (one registry per
// actor space, so a battle starts with fresh templates). The template's create() builds the actor; the
// registry then adds it to the actor engine (ActorServices::engine()), and only createEnemy returns it.
//
// Errors: a type of another kind (or the empty type) throws std::logic_error naming the type and the
// kind asked for. What create() throws goes through unchanged, with
// nothing added to the engine. A template that could not take a body from the body pool makes nothing:
// nothing is added and createEnemy returns nullptr.
//
// After the first request of a type a create costs the registry no allocation.
#include <memory>
#include <unordered_map>

#include "game/battle/actors/data/TemplateType.h"

class Entity;
class ProjectileData;

class Factories {
public:
    Factories();
    ~Factories();
    Factories(const Factories&) = delete;
    Factories& operator=(const Factories&) = delete;

    void createDecal(TemplateType type, double x, double y, double dx = 0, double dy = 0);
    void createProjectile(TemplateType type, const ProjectileData& data);
    // The enemy, already in the engine with its state machine in "spawn"; nullptr when none was made.
    Entity* createEnemy(TemplateType type, double x, double y);
    void createExplosion(TemplateType type, double x, double y);
    void createEffect(TemplateType type, double x, double y, double dx, double dy);
    void createCollectable(TemplateType type, double x, double y);

private:
    friend class GTestAccess;
    using Table = std::unordered_map<TemplateType, std::unique_ptr<ITemplate>>;

    // The template kept for the type in its kind's table, made on the first request.
    template <class Contract>
    static Contract& templateOf(Table& table, TemplateType type, const char* kind);
    static Entity* added(Entity* entity);

    Table _decals;
    Table _projectiles;
    Table _enemies;
    Table _explosions;
    Table _effects;
    Table _collectables;
};
